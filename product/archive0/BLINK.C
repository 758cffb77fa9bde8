/*
 * BLINK.C - an LED on pin PB0 blinks once a second
 *
 * Tested on: OMM0828 (starter board), OMP0420, OMX3244
 * Build:     VK2M -dOMM0828 BLINK.C
 *
 * Connect the LED with a 470 ohm resistor from PB0 to VSS. The starter
 * board has it fitted.
 */
#define _XTAL_FREQ 4000000          /* internal oscillator, 4 MHz */

#include <VK2M.H>
#include <DELAY.H>

#pragma config OSC = IRCIO, WDOG = OFF, PWRT = ON, RSTPIN = ON

void main(void)
{
    PBDAT = 0x00;                   /* all port B latches low first ... */
    PBDIRbits.DB0 = 1;              /* ... then PB0 becomes an output   */

    for (;;) {
        PBDATbits.PB0 = 1;
        delay_ms(500);
        PBDATbits.PB0 = 0;
        delay_ms(500);
    }
}
