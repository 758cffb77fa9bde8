/*
 * RINGBUF.C - an interrupt-driven receive buffer for serial port 1
 *
 * Tested on: OMM0828, OMX3244
 * Build:     VK2M -dOMM0828 RINGBUF.C
 *
 * Characters are taken from the port by the interrupt routine as they
 * arrive and kept in a ring buffer of 32 bytes, so the main program may
 * be busy for up to 32 character times (33 ms at 9600 baud) without
 * losing input. Each line received is sent back in upper case.
 */
#define _XTAL_FREQ  8000000UL
#define BAUD        9600UL
#define RX_SIZE     32              /* a power of two */

#include <VK2M.H>
#include <IRQ.H>
#include <CTYPE.H>

#pragma config OSC = IRCIO, WDOG = OFF, PWRT = ON

static volatile unsigned char rx_buffer[RX_SIZE];
static volatile unsigned char rx_head;      /* written by the interrupt */
static unsigned char rx_tail;               /* written by main          */
static volatile __bit rx_overflow;

void __interrupt(0) service(void)
{
    unsigned char next;

    if (IRQ_PENDING(U1RX)) {
        if (U1RCTLbits.OERR) {
            U1RCTLbits.CREN = 0;
            U1RCTLbits.CREN = 1;
            rx_overflow = 1;
        }
        next = (rx_head + 1) & (RX_SIZE - 1);
        if (next == rx_tail) {
            rx_overflow = 1;
            (void)U1RXD;            /* buffer full: drop the character */
        } else {
            rx_buffer[rx_head] = U1RXD;
            rx_head = next;
        }
    }
}

static unsigned char rx_available(void)
{
    return rx_head != rx_tail;      /* one byte: read in one instruction */
}

static char rx_get(void)
{
    char c;

    while (!rx_available())
        continue;
    c = rx_buffer[rx_tail];
    rx_tail = (rx_tail + 1) & (RX_SIZE - 1);
    return c;
}

static void tx_put(char c)
{
    while (!IRQ_FLAG(U1TX))
        continue;
    U1TXD = c;
}

static void serial_init(void)
{
    U1BCTLbits.BRG16 = 1;
    U1TCTLbits.BRGH = 1;
    U1BR = (unsigned int)(_XTAL_FREQ / (4 * BAUD) - 1);
    U1RCTLbits.SPEN = 1;
    U1TCTLbits.TXEN = 1;
    U1RCTLbits.CREN = 1;
    IRQ_ENABLE(U1RX);
    ei();
}

void main(void)
{
    char c;

    OSCCTLbits.IRCF = 7;
    serial_init();

    for (;;) {
        c = rx_get();
        if (rx_overflow) {
            rx_overflow = 0;
            tx_put('~');            /* mark the place where input was lost */
        }
        tx_put(toupper(c));
        if (c == '\r')
            tx_put('\n');
    }
}
