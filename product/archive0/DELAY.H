/*
 * DELAY.H - busy-wait delays
 *
 * VK2M FREE 1.8C
 *
 * Define _XTAL_FREQ, the oscillator frequency in Hz, before including
 * this header, or give it on the command line: -D_XTAL_FREQ=8000000.
 * An instruction cycle takes four oscillator periods.
 */
#ifndef __DELAY_H
#define __DELAY_H

#include <VK2M.H>

#ifndef _XTAL_FREQ
#error "define _XTAL_FREQ (the oscillator frequency in Hz) before DELAY.H"
#endif

#define _CYCLES_PER_US      ((_XTAL_FREQ) / 4000000.0)
#define _CYCLES_PER_MS      ((_XTAL_FREQ) / 4000UL)

/* With a constant argument these expand to __delay_cycles, which is exact
 * to one cycle; with a variable argument they call the library. */
void __delay_us_var(unsigned long us);
void __delay_ms_var(unsigned long ms);

#define delay_us(us) \
    (__builtin_constant_p(us) \
        ? __delay_cycles((unsigned long)((us) * _CYCLES_PER_US)) \
        : __delay_us_var(us))

#define delay_ms(ms) \
    (__builtin_constant_p(ms) \
        ? __delay_cycles((unsigned long)(ms) * _CYCLES_PER_MS) \
        : __delay_ms_var(ms))

#endif /* __DELAY_H */
