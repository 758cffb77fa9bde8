/* STDIO.H - formatted output and input. VK2M FREE 1.8C
 *
 * The library writes and reads characters through two functions that the
 * program supplies:
 *
 *     void putch(char c);     write one character
 *     char getch(void);       wait for one character and return it
 *
 * See UARTECHO.C for a pair that uses the serial port. There are no
 * files: stdout and stdin are the two functions above. */
#ifndef __STDIO_H
#define __STDIO_H

#include <STDDEF.H>
#include <STDARG.H>

#define EOF     (-1)

void putch(char c);
char getch(void);

int putchar(int c);
int getchar(void);
int puts(const char *s);
int puts_p(const __rom char *s);
char *gets(char *s);
char *fgets_n(char *s, unsigned char n);

int printf(const char *format, ...);
int sprintf(char *s, const char *format, ...);
int vprintf(const char *format, va_list ap);
int vsprintf(char *s, const char *format, va_list ap);

int scanf(const char *format, ...);
int sscanf(const char *s, const char *format, ...);

#endif /* __STDIO_H */
