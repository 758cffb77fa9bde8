/* CTYPE.H - character classes. VK2M FREE 1.8C
 *
 * The classes cover the characters 0 to 127; characters from 128 up
 * belong to none. The macros read a 128-byte table in program memory; with
 * -DCTYPE_NO_TABLE they are functions that need no table. */
#ifndef __CTYPE_H
#define __CTYPE_H

#define _CT_U   0x01    /* upper-case letter        */
#define _CT_L   0x02    /* lower-case letter        */
#define _CT_D   0x04    /* decimal digit            */
#define _CT_S   0x08    /* white space              */
#define _CT_P   0x10    /* punctuation              */
#define _CT_C   0x20    /* control character        */
#define _CT_X   0x40    /* hexadecimal letter       */
#define _CT_B   0x80    /* the blank                */

int isalnum(int c);
int isalpha(int c);
int iscntrl(int c);
int isdigit(int c);
int isgraph(int c);
int islower(int c);
int isprint(int c);
int ispunct(int c);
int isspace(int c);
int isupper(int c);
int isxdigit(int c);
int tolower(int c);
int toupper(int c);

#ifndef CTYPE_NO_TABLE
extern const __rom unsigned char __ctype[128];
#define _CT(c, m)   ((unsigned char)(c) < 128 && (__ctype[(unsigned char)(c)] & (m)))
#define isalnum(c)  _CT(c, _CT_U | _CT_L | _CT_D)
#define isalpha(c)  _CT(c, _CT_U | _CT_L)
#define iscntrl(c)  _CT(c, _CT_C)
#define isdigit(c)  _CT(c, _CT_D)
#define isgraph(c)  _CT(c, _CT_P | _CT_U | _CT_L | _CT_D)
#define islower(c)  _CT(c, _CT_L)
#define isprint(c)  _CT(c, _CT_P | _CT_U | _CT_L | _CT_D | _CT_B)
#define ispunct(c)  _CT(c, _CT_P)
#define isspace(c)  _CT(c, _CT_S)
#define isupper(c)  _CT(c, _CT_U)
#define isxdigit(c) _CT(c, _CT_D | _CT_X)
#endif

#endif /* __CTYPE_H */
