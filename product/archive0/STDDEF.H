/* STDDEF.H - common definitions. VK2M FREE 1.8C */
#ifndef __STDDEF_H
#define __STDDEF_H

#if defined(__CORE_L) || (_RAMSIZE <= 256 && !defined(__CORE_X))
typedef unsigned char size_t;
typedef signed char ptrdiff_t;
#else
typedef unsigned int size_t;
typedef int ptrdiff_t;
#endif

typedef unsigned int wchar_t;

#ifndef NULL
#define NULL ((void *)0)
#endif

#define offsetof(type, member) ((size_t)&((type *)0)->member)

#endif /* __STDDEF_H */
