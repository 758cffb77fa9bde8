/*
 * PWMFADE.C - fades an LED on the CC1 pin in and out, about once every
 *             two seconds
 *
 * Tested on: OMM0828, OMG0828
 * Build:     VK2M -dOMM0828 PWMFADE.C
 *
 * Capture/compare/PWM unit 1 runs in PWM mode from timer 2. The duty cycle
 * has 10 bits: the upper 8 in CC1VALL, the lower 2 in DC1B of CC1CTL.
 */
#define _XTAL_FREQ 4000000

#include <VK2M.H>
#include <DELAY.H>

#pragma config OSC = IRCIO, WDOG = OFF, PWRT = ON

#define PWM_MODE    0x0C            /* CC1M: PWM, output active high */

static void pwm_init(void)
{
    T2PER = 0xFF;                   /* period 256 timer counts: 3.9 kHz */
    T2CTLbits.T2CKPS = 0;           /* timer 2 prescaler 1              */
    CC1TSELbits.CC1TS = 0;          /* CC1 runs from timer 2            */
    CC1VALL = 0;
    CC1CTLbits.DC1B = 0;
    CC1CTLbits.CC1M = PWM_MODE;
    T2CTLbits.T2ON = 1;
}

static void pwm_duty(unsigned int duty)     /* 0 to 1023 */
{
    CC1VALL = (unsigned char)(duty >> 2);
    CC1CTLbits.DC1B = duty & 3;
}

/* A perceived brightness that changes evenly needs a duty cycle that
 * grows about with the square of the step. */
static unsigned int gamma(unsigned char step)   /* 0 to 63 */
{
    return ((unsigned int)step * step) >> 2;    /* 0 to 992 */
}

void main(void)
{
    unsigned char step;

    pwm_init();
    for (;;) {
        for (step = 0; step < 64; step++) {
            pwm_duty(gamma(step));
            delay_ms(15);
        }
        for (step = 64; step-- > 0; ) {
            pwm_duty(gamma(step));
            delay_ms(15);
        }
    }
}
