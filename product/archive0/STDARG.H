/* STDARG.H - variable argument lists. VK2M FREE 1.8C
 *
 * The arguments of a call with a variable argument list lie in one block
 * of the compiled stack, one after another, without padding; a char
 * argument takes one byte (it is not promoted to int), a float four. */
#ifndef __STDARG_H
#define __STDARG_H

typedef unsigned char *va_list;

#define va_start(ap, last)  ((ap) = (va_list)&(last) + sizeof(last))
#define va_arg(ap, type)    (*(type *)(((ap) += sizeof(type)) - sizeof(type)))
#define va_end(ap)          ((void)0)
#define va_copy(dest, src)  ((dest) = (src))

#endif /* __STDARG_H */
