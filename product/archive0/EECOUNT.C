/*
 * EECOUNT.C - counts resets in the data EEPROM and shows the count, modulo
 *             16, on PB0 to PB3
 *
 * Tested on: OMM0828, OMA0828
 * Build:     VK2M -dOMM0828 EECOUNT.C
 *
 * The count starts at the value the device programmer wrote with the
 * program (the __eeprom initialiser). eeprom_update writes only changed
 * bytes, to spare the EEPROM, which lasts about 100,000 writes per byte.
 */
#include <VK2M.H>
#include <EEPROM.H>

#pragma config OSC = IRCIO, WDOG = OFF, PWRT = ON, DPROT = OFF

__eeprom unsigned char resets[2] = { 0, 0 };    /* low byte, high byte */

void main(void)
{
    unsigned int count;

    count = MAKEWORD(eeprom_read(EEADDR(resets[1])), eeprom_read(EEADDR(resets[0])));
    count++;
    eeprom_update(EEADDR(resets[0]), LOBYTE(count));
    eeprom_update(EEADDR(resets[1]), HIBYTE(count));

    PBDIR = 0x0F;
    PBDAT = count & 0x0F;

    while (eeprom_busy())           /* finish the write before sleeping */
        continue;
    for (;;)
        __sleep();
}
