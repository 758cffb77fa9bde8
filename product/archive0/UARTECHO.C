/*
 * UARTECHO.C - echoes every character received by serial port 1
 *
 * Tested on: OMM0828, OMA0828, OMX3244
 * Build:     VK2M -dOMM0828 UARTECHO.C
 *
 * 9600 baud, 8 data bits, no parity, 1 stop bit. The serial port takes
 * over its pins TX1 and RX1 (see the pin table of the device header) as
 * soon as SPEN is set. The program also shows how to give printf its
 * putch and getch functions.
 */
#define _XTAL_FREQ  8000000UL
#define BAUD        9600UL

#include <VK2M.H>
#include <IRQ.H>
#include <STDIO.H>

#pragma config OSC = IRCIO, WDOG = OFF, PWRT = ON

static void serial_init(void)
{
    /* 16-bit baud rate generator, high speed: baud = FOSC / (4 * (U1BR + 1)) */
    U1BCTLbits.BRG16 = 1;
    U1TCTLbits.BRGH = 1;
    U1BR = (unsigned int)(_XTAL_FREQ / (4 * BAUD) - 1);    /* 207 */

    U1TCTLbits.SYNC = 0;            /* asynchronous                     */
    U1RCTLbits.SPEN = 1;            /* the port takes its pins          */
    U1TCTLbits.TXEN = 1;            /* transmitter on                   */
    U1RCTLbits.CREN = 1;            /* receiver on                      */
}

void putch(char c)
{
    while (!IRQ_FLAG(U1TX))         /* wait until the transmit buffer is free */
        continue;
    U1TXD = c;
}

char getch(void)
{
    if (U1RCTLbits.OERR) {          /* an overrun stops the receiver:   */
        U1RCTLbits.CREN = 0;        /* restart it                       */
        U1RCTLbits.CREN = 1;
    }
    while (!IRQ_FLAG(U1RX))
        continue;
    return U1RXD;                   /* reading clears the flag          */
}

void main(void)
{
    char c;

    OSCCTLbits.IRCF = 7;            /* internal oscillator at 8 MHz     */
    serial_init();

    printf("\r\nVK2M serial echo on %s. Type something.\r\n", __DEVICE);
    for (;;) {
        c = getch();
        if (c == '\r')
            putch('\n');
        putch(c);
    }
}
