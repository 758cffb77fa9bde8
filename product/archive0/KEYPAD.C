/*
 * KEYPAD.C - scans a 4 x 4 key matrix and sends each key pressed to the
 *            serial port
 *
 * Tested on: OMM0828, OMX3244
 * Build:     VK2M -dOMM0828 KEYPAD.C SERIAL.C
 *
 * Rows on PB0 to PB3 (outputs, one low at a time), columns on PB4 to PB7
 * (inputs with the weak pull-ups). A key is taken when it reads the same
 * in three scans 10 ms apart.
 */
#define _XTAL_FREQ  8000000UL

#include <VK2M.H>
#include <DELAY.H>
#include <STDIO.H>

#pragma config OSC = IRCIO, WDOG = OFF, PWRT = ON

extern void serial_init(void);

static const char keys[4][4] = {
    { '1', '2', '3', 'A' },
    { '4', '5', '6', 'B' },
    { '7', '8', '9', 'C' },
    { '*', '0', '#', 'D' },
};

#define NO_KEY 0

static void keypad_init(void)
{
    PBANS = 0;                      /* digital pins                     */
    PBDAT = 0x0F;                   /* rows high (inactive)             */
    PBDIR = 0x0F;                   /* PB0 to PB3 outputs               */
    PBPUE = 0xF0;                   /* pull-ups on the columns          */
    OPTNbits.PUDIS = 0;
}

/* The key held down now, or NO_KEY. With two keys down, the first found. */
static char keypad_scan(void)
{
    unsigned char row, column, columns;

    for (row = 0; row < 4; row++) {
        PBDAT = 0x0F & ~(1 << row);
        __delay_cycles(8);          /* let the column lines settle */
        columns = ~PBPIN >> 4 & 0x0F;
        if (columns) {
            for (column = 0; !(columns & 1); column++)
                columns >>= 1;
            PBDAT = 0x0F;
            return keys[row][column];
        }
    }
    PBDAT = 0x0F;
    return NO_KEY;
}

void main(void)
{
    char key, last = NO_KEY, candidate = NO_KEY;
    unsigned char same = 0;

    OSCCTLbits.IRCF = 7;
    serial_init();
    keypad_init();

    for (;;) {
        key = keypad_scan();
        if (key == candidate) {
            if (same < 3)
                same++;
        } else {
            candidate = key;
            same = 1;
        }
        if (same == 3 && candidate != last) {
            last = candidate;
            if (last != NO_KEY)
                putch(last);
        }
        delay_ms(10);
    }
}
