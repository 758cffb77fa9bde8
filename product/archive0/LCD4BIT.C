/*
 * LCD4BIT.C - shows a text and a running counter on a character display
 *             of 2 lines of 16 characters, driven with 4 data lines
 *
 * Tested on: OMM0828, OMP0828
 * Build:     VK2M -dOMM0828 LCD4BIT.C
 *
 * Wiring: display D4 to D7 on PB4 to PB7, RS on PB2, E on PB3, R/W to
 * VSS (the program never reads the display and waits instead). The
 * display's own controller understands the common command set: 0x28
 * function set (4 bits, 2 lines), 0x0C display on, 0x06 entry mode,
 * 0x01 clear, 0x80 + address set position.
 */
#define _XTAL_FREQ 4000000

#include <VK2M.H>
#include <DELAY.H>
#include <STDLIB.H>

#pragma config OSC = IRCIO, WDOG = OFF, PWRT = ON

#define LCD_RS      PBDATbits.PB2
#define LCD_E       PBDATbits.PB3

static void lcd_nibble(unsigned char nibble)
{
    PBDAT = (PBDAT & 0x0F) | (nibble << 4);
    LCD_E = 1;
    __delay_cycles(2);              /* enable pulse of at least 450 ns */
    LCD_E = 0;
}

static void lcd_byte(unsigned char value, unsigned char is_data)
{
    LCD_RS = is_data;
    lcd_nibble(value >> 4);
    lcd_nibble(value & 0x0F);
    delay_us(50);                   /* most commands take 37 us */
}

static void lcd_command(unsigned char command)
{
    lcd_byte(command, 0);
    if (command <= 0x03)            /* clear and home take 1.52 ms */
        delay_ms(2);
}

static void lcd_init(void)
{
    PBDIR |= 0xFC;                  /* PB2 to PB7 outputs */
    PBDAT &= 0x03;
    delay_ms(40);                   /* the display starts slowly */

    /* Three times 8-bit mode, then 4-bit mode: works from any state. */
    LCD_RS = 0;
    lcd_nibble(0x3);
    delay_ms(5);
    lcd_nibble(0x3);
    delay_us(150);
    lcd_nibble(0x3);
    delay_us(150);
    lcd_nibble(0x2);
    delay_us(150);

    lcd_command(0x28);
    lcd_command(0x0C);
    lcd_command(0x06);
    lcd_command(0x01);
}

static void lcd_goto(unsigned char line, unsigned char column)
{
    lcd_command(0x80 | (line ? 0x40 : 0x00) | column);
}

static void lcd_print(const char *text)
{
    while (*text)
        lcd_byte(*text++, 1);
}

void main(void)
{
    unsigned int count = 0;
    char number[6];

    lcd_init();
    lcd_goto(0, 0);
    lcd_print("VK2M FREE 1.8C");
    for (;;) {
        lcd_goto(1, 0);
        lcd_print("count ");
        lcd_print(utoa(number, count++, 10));
        lcd_print("    ");
        delay_ms(200);
    }
}
