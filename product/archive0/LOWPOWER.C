/*
 * LOWPOWER.C - sleeps until a key on PB4 is pressed, then flashes the LED
 *              on PB0 and sleeps again
 *
 * Tested on: OMP0420, OMP0828, OMM0828
 * Build:     VK2M -dOMP0828 LOWPOWER.C
 *
 * Asleep, the device draws well below a microampere: every pin is an
 * output or a digital input that is pulled to a level, the watchdog and
 * the A/D converter are off. A falling edge on PB4 (the key connects it to
 * VSS, the weak pull-up holds it high) wakes the device through the
 * interrupt-on-change logic. The interrupt itself stays off: the wake-up
 * continues after the SLEEP instruction.
 */
#define _XTAL_FREQ 1000000

#include <VK2M.H>
#include <IRQ.H>
#include <DELAY.H>

#pragma config OSC = IRCIO, WDOG = OFF, PWRT = ON, BOR = OFF

static void pins_for_sleep(void)
{
    PAANS = 0;                      /* no analog inputs: digital buffers */
    PBANS = 0;
    PADIR = 0xFF;                   /* unused pins are outputs, low      */
    PADAT = 0;
    PBDIR = 0xEF;                   /* PB4 the only input                */
    PBDAT = 0;
    PBPUE = 0x10;                   /* pull-up on PB4                    */
    OPTNbits.PUDIS = 0;             /* pull-ups allowed                  */
}

void main(void)
{
    unsigned char i;

    pins_for_sleep();
    PBIOCN = 0x10;                  /* falling edge on PB4               */
    PBIOCP = 0;
    ICTLbits.WAKEIE = 1;            /* wake-up from sleep on a change    */

    for (;;) {
        PBIOCF = 0;
        IRQ_CLEAR(IOC);
        __sleep();
        __nop();                    /* the instruction after SLEEP runs first */

        for (i = 0; i < 3; i++) {
            PBDATbits.PB0 = 1;
            delay_ms(50);
            PBDATbits.PB0 = 0;
            delay_ms(100);
        }
        while (!PBPINbits.IB4)      /* wait for the key to be released */
            continue;
        delay_ms(20);               /* and let it settle               */
    }
}
