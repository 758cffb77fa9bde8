/*
 * I2CTEMP.C - reads a digital temperature sensor over I2C once a second
 *             and prints the temperature on the serial port
 *
 * Tested on: OMM0828, OMX3244
 * Build:     VK2M -dOMM0828 I2CTEMP.C SERIAL.C
 *
 * The sensor answers at the 7-bit address 0x48 and returns the temperature
 * as a 16-bit two's complement value in 1/256 degrees Celsius from its
 * register 0. SPI/I2C port 1 is the bus master at 100 kHz; SCL and SDA
 * need pull-up resistors of about 4.7 kilohm.
 */
#define _XTAL_FREQ  8000000UL
#define I2C_FREQ    100000UL
#define SENSOR      0x48

#include <VK2M.H>
#include <IRQ.H>
#include <DELAY.H>
#include <STDIO.H>

#pragma config OSC = IRCIO, WDOG = OFF, PWRT = ON

extern void serial_init(void);

static void i2c_init(void)
{
    S1CTL1bits.SSPM = 0x8;          /* I2C master, clock from S1ADR     */
    S1ADR = (unsigned char)(_XTAL_FREQ / (4 * I2C_FREQ) - 1);
    S1STATbits.SMP = 1;             /* slew-rate control off (100 kHz)  */
    S1CTL1bits.SSPEN = 1;
}

/* Every step of the master sets the port's interrupt flag when done. */
static void i2c_wait(void)
{
    while (!IRQ_FLAG(S1))
        continue;
    IRQ_CLEAR(S1);
}

static void i2c_start(void)    { S1CTL2bits.SEN = 1;  i2c_wait(); }
static void i2c_restart(void)  { S1CTL2bits.RSEN = 1; i2c_wait(); }
static void i2c_stop(void)     { S1CTL2bits.PEN = 1;  i2c_wait(); }

/* Sends a byte; gives 1 when the receiver acknowledged it. */
static unsigned char i2c_write(unsigned char byte)
{
    S1BUF = byte;
    i2c_wait();
    return !S1CTL2bits.ACKSTAT;
}

static unsigned char i2c_read(unsigned char acknowledge)
{
    unsigned char byte;

    S1CTL2bits.RCEN = 1;
    i2c_wait();
    byte = S1BUF;
    S1CTL2bits.ACKDT = !acknowledge;
    S1CTL2bits.ACKEN = 1;
    i2c_wait();
    return byte;
}

/* The temperature in 1/256 degrees, or -32768 when the sensor is silent. */
static int sensor_read(void)
{
    unsigned char high, low;

    i2c_start();
    if (!i2c_write(SENSOR << 1)) {          /* write: register pointer */
        i2c_stop();
        return -32768;
    }
    i2c_write(0);
    i2c_restart();
    i2c_write((SENSOR << 1) | 1);           /* read */
    high = i2c_read(1);
    low = i2c_read(0);
    i2c_stop();
    return (int)MAKEWORD(high, low);
}

void main(void)
{
    int t;

    OSCCTLbits.IRCF = 7;
    serial_init();
    i2c_init();

    for (;;) {
        t = sensor_read();
        if (t == -32768) {
            printf("no sensor at 0x%02X\r\n", SENSOR);
        } else {
            /* whole degrees and tenths, rounded towards zero */
            printf("%d.%u C\r\n", t / 256, (unsigned)((t < 0 ? -t : t) % 256) * 10 / 256);
        }
        delay_ms(1000);
    }
}
