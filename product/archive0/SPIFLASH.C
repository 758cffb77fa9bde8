/*
 * SPIFLASH.C - writes a page of a serial flash memory over SPI, reads it
 *              back and compares
 *
 * Tested on: OMM0828, OMX3244
 * Build:     VK2M -dOMM0828 SPIFLASH.C SERIAL.C
 *
 * SPI/I2C port 1 is the SPI master in mode 0 at FOSC / 4. The chip select
 * of the memory is on PC2. The commands are those of the common serial
 * flash memories: 0x9F identification, 0x06 write enable, 0x05 status,
 * 0x20 sector erase, 0x02 page program, 0x03 read.
 */
#define _XTAL_FREQ  8000000UL

#include <VK2M.H>
#include <STDIO.H>
#include <STRING.H>

#pragma config OSC = IRCIO, WDOG = OFF, PWRT = ON

extern void serial_init(void);

#define SELECT()    (PCDATbits.PC2 = 0)
#define DESELECT()  (PCDATbits.PC2 = 1)

#define CMD_ID          0x9F
#define CMD_WREN        0x06
#define CMD_STATUS      0x05
#define CMD_ERASE4K     0x20
#define CMD_PROGRAM     0x02
#define CMD_READ        0x03
#define STATUS_BUSY     0x01

#define TEST_ADDRESS    0x001000UL
#define PAGE            64

static unsigned char page[PAGE];

static void spi_init(void)
{
    DESELECT();
    PCDIRbits.DC2 = 1;              /* chip select                      */
    S1CTL1bits.SSPM = 0x0;          /* SPI master, FOSC / 4             */
    S1CTL1bits.CKP = 0;             /* clock idles low ...              */
    S1STATbits.CKE = 1;             /* ... data valid on the rising edge */
    S1STATbits.SMP = 0;
    S1CTL1bits.SSPEN = 1;
}

static unsigned char spi(unsigned char out)
{
    S1BUF = out;
    while (!S1STATbits.BF)
        continue;
    return S1BUF;
}

static void send_address(unsigned long address)
{
    spi((unsigned char)(address >> 16));
    spi((unsigned char)(address >> 8));
    spi((unsigned char)address);
}

static void wait_ready(void)
{
    SELECT();
    spi(CMD_STATUS);
    while (spi(0) & STATUS_BUSY)
        continue;
    DESELECT();
}

static void write_enable(void)
{
    SELECT();
    spi(CMD_WREN);
    DESELECT();
}

static void flash_erase_sector(unsigned long address)
{
    write_enable();
    SELECT();
    spi(CMD_ERASE4K);
    send_address(address);
    DESELECT();
    wait_ready();
}

static void flash_program(unsigned long address, const unsigned char *data, unsigned char n)
{
    write_enable();
    SELECT();
    spi(CMD_PROGRAM);
    send_address(address);
    while (n--)
        spi(*data++);
    DESELECT();
    wait_ready();
}

static void flash_read_block(unsigned long address, unsigned char *data, unsigned char n)
{
    SELECT();
    spi(CMD_READ);
    send_address(address);
    while (n--)
        *data++ = spi(0);
    DESELECT();
}

void main(void)
{
    unsigned char i, maker, type, size;

    OSCCTLbits.IRCF = 7;
    serial_init();
    spi_init();

    SELECT();
    spi(CMD_ID);
    maker = spi(0);
    type = spi(0);
    size = spi(0);
    DESELECT();
    printf("flash id %02X %02X %02X\r\n", maker, type, size);

    for (i = 0; i < PAGE; i++)
        page[i] = i ^ 0xA5;
    flash_erase_sector(TEST_ADDRESS);
    flash_program(TEST_ADDRESS, page, PAGE);

    memset(page, 0, PAGE);
    flash_read_block(TEST_ADDRESS, page, PAGE);
    for (i = 0; i < PAGE; i++) {
        if (page[i] != (unsigned char)(i ^ 0xA5)) {
            printf("mismatch at byte %u: %02X\r\n", i, page[i]);
            for (;;)
                continue;
        }
    }
    printf("%u bytes written and read back\r\n", PAGE);
    for (;;)
        __sleep();
}
