/*
 * ADCREAD.C - reads analog input AN0 four times a second and prints the
 *             value in millivolts on the serial port
 *
 * Tested on: OMM0828, OMP0828
 * Build:     VK2M -dOMM0828 ADCREAD.C SERIAL.C
 *
 * SERIAL.C is your copy of serial_init, putch and getch from UARTECHO.C.
 * A potentiometer between VDD and VSS with its wiper on AN0 (pin PA0)
 * shows the whole range. The reference is VDD, taken as 5000 mV.
 */
#define _XTAL_FREQ  8000000UL
#define VDD_MV      5000UL

#include <VK2M.H>
#include <DELAY.H>
#include <STDIO.H>

#pragma config OSC = IRCIO, WDOG = OFF, PWRT = ON

extern void serial_init(void);

static void adc_init(void)
{
    PAANSbits.ANA0 = 1;             /* PA0 is an analog input           */
    PADIRbits.DA0 = 0;              /* and not an output                */

    ADCTL1bits.ADFM = 1;            /* result right-justified in ADR    */
    ADCTL1bits.ADCS = 2;            /* conversion clock FOSC / 32       */
    ADCTL1bits.ADPREF = 0;          /* positive reference VDD           */
    ADCTL1bits.ADNREF = 0;          /* negative reference VSS           */
    ADCTL2bits.ADON = 1;
}

static unsigned int adc_read(unsigned char channel)
{
    ADCTL0bits.CHS = channel;
    delay_us(10);                   /* let the sampling capacitor charge */
    ADCTL0bits.GO = 1;
    while (ADCTL0bits.GO)           /* the converter clears GO when done */
        continue;
    return ADR;                     /* 0 to 1023 */
}

void main(void)
{
    unsigned int raw;
    unsigned long millivolts;

    OSCCTLbits.IRCF = 7;
    serial_init();
    adc_init();

    for (;;) {
        raw = adc_read(0);
        millivolts = (unsigned long)raw * VDD_MV / 1023;
        printf("AN0 = %4u (%lu mV)\r\n", raw, millivolts);
        delay_ms(250);
    }
}
