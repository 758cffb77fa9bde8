/* STDINT.H - integer types of given widths. VK2M FREE 1.8C */
#ifndef __STDINT_H
#define __STDINT_H

typedef signed char         int8_t;
typedef unsigned char       uint8_t;
typedef int                 int16_t;
typedef unsigned int        uint16_t;
typedef short long          int24_t;
typedef unsigned short long uint24_t;
typedef long                int32_t;
typedef unsigned long       uint32_t;

typedef signed char         int_least8_t;
typedef unsigned char       uint_least8_t;
typedef int                 int_least16_t;
typedef unsigned int        uint_least16_t;
typedef long                int_least32_t;
typedef unsigned long       uint_least32_t;

/* The fastest types are the smallest: the OM8 cores work on bytes. */
typedef signed char         int_fast8_t;
typedef unsigned char       uint_fast8_t;
typedef int                 int_fast16_t;
typedef unsigned int        uint_fast16_t;
typedef long                int_fast32_t;
typedef unsigned long       uint_fast32_t;

typedef long                intmax_t;
typedef unsigned long       uintmax_t;

#if defined(__CORE_L) || (_RAMSIZE <= 256 && !defined(__CORE_X))
typedef signed char         intptr_t;
typedef unsigned char       uintptr_t;
#define INTPTR_MIN          (-128)
#define INTPTR_MAX          127
#define UINTPTR_MAX         255
#else
typedef int                 intptr_t;
typedef unsigned int        uintptr_t;
#define INTPTR_MIN          (-32767 - 1)
#define INTPTR_MAX          32767
#define UINTPTR_MAX         65535U
#endif

#define INT8_MIN            (-128)
#define INT8_MAX            127
#define UINT8_MAX           255
#define INT16_MIN           (-32767 - 1)
#define INT16_MAX           32767
#define UINT16_MAX          65535U
#define INT24_MIN           (-8388607L - 1)
#define INT24_MAX           8388607L
#define UINT24_MAX          16777215UL
#define INT32_MIN           (-2147483647L - 1)
#define INT32_MAX           2147483647L
#define UINT32_MAX          4294967295UL
#define INTMAX_MIN          INT32_MIN
#define INTMAX_MAX          INT32_MAX
#define UINTMAX_MAX         UINT32_MAX

#define INT8_C(v)           (v)
#define UINT8_C(v)          (v##U)
#define INT16_C(v)          (v)
#define UINT16_C(v)         (v##U)
#define INT32_C(v)          (v##L)
#define UINT32_C(v)         (v##UL)
#define INTMAX_C(v)         (v##L)
#define UINTMAX_C(v)        (v##UL)

#endif /* __STDINT_H */
