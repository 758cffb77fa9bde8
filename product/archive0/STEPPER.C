/*
 * STEPPER.C - turns a unipolar stepper motor one revolution forward and
 *             one back, in half steps
 *
 * Tested on: OMM0828, OMA0828
 * Build:     VK2M -dOMM0828 STEPPER.C
 *
 * The four coils are switched by transistors (or a driver array) on PC0
 * to PC3. The motor has 48 full steps per revolution, so one revolution
 * takes 96 half steps.
 */
#define _XTAL_FREQ 4000000

#include <VK2M.H>
#include <DELAY.H>

#pragma config OSC = IRCIO, WDOG = OFF, PWRT = ON

#define HALF_STEPS_PER_TURN 96

/* Coil patterns of the eight half steps, coil A on bit 0. */
static const unsigned char pattern[8] = {
    0x01, 0x03, 0x02, 0x06, 0x04, 0x0C, 0x08, 0x09
};

static unsigned char position;

static void step(signed char direction)
{
    position = (position + direction) & 7;
    PCDAT = (PCDAT & 0xF0) | pattern[position];
}

static void turn(int half_steps, unsigned char ms_per_step)
{
    signed char direction = half_steps < 0 ? -1 : 1;

    if (half_steps < 0)
        half_steps = -half_steps;
    while (half_steps--) {
        step(direction);
        delay_ms(ms_per_step);      /* variable delay: the library call */
    }
}

void main(void)
{
    PCDAT &= 0xF0;
    PCDIR |= 0x0F;

    for (;;) {
        turn(HALF_STEPS_PER_TURN, 5);
        delay_ms(500);
        turn(-HALF_STEPS_PER_TURN, 5);
        delay_ms(500);
        PCDAT &= 0xF0;              /* coils off while resting */
        delay_ms(1000);
    }
}
