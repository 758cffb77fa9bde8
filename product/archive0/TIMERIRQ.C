/*
 * TIMERIRQ.C - a 1 ms time base from timer 2 and its interrupt
 *
 * Tested on: OMM0828, OMP0828, OMX3244
 * Build:     VK2M -dOMM0828 TIMERIRQ.C
 *
 * The interrupt routine counts milliseconds; the main program toggles PB0
 * every 100 ms by reading the count. The count has 16 bits, so the main
 * program reads it with the interrupt disabled (see MANUAL.TXT, section 8).
 */
#define _XTAL_FREQ 4000000UL        /* instruction cycle 1 us */

#include <VK2M.H>
#include <IRQ.H>

#pragma config OSC = IRCIO, WDOG = OFF, PWRT = ON

static volatile unsigned int milliseconds;

void __interrupt(0) service(void)
{
    if (IRQ_PENDING(T2)) {
        IRQ_CLEAR(T2);
        milliseconds++;
    }
}

static unsigned int now(void)
{
    unsigned int copy;

    IRQ_DISABLE(T2);
    copy = milliseconds;
    IRQ_ENABLE(T2);
    return copy;
}

static void timebase_init(void)
{
    /* 1 MHz instruction clock, prescaler 4, period 250: 1 ms */
    T2CTLbits.T2CKPS = 1;           /* prescaler 4                      */
    T2CTLbits.T2OPS = 0;            /* postscaler 1                     */
    T2PER = 250 - 1;
    T2CNT = 0;
    IRQ_CLEAR(T2);
    IRQ_ENABLE(T2);
    T2CTLbits.T2ON = 1;
    ei();
}

void main(void)
{
    unsigned int last;

    PBDIRbits.DB0 = 1;
    timebase_init();

    last = now();
    for (;;) {
        if ((unsigned int)(now() - last) >= 100) {
            last += 100;
            PBDATbits.PB0 = !PBDATbits.PB0;
        }
    }
}
