/* LIMITS.H - sizes of the integer types. VK2M FREE 1.8C */
#ifndef __LIMITS_H
#define __LIMITS_H

#define CHAR_BIT        8
#define SCHAR_MIN       (-128)
#define SCHAR_MAX       127
#define UCHAR_MAX       255
#ifdef __CHAR_UNSIGNED__
#define CHAR_MIN        0
#define CHAR_MAX        255
#else
#define CHAR_MIN        (-128)
#define CHAR_MAX        127
#endif
#define MB_LEN_MAX      1

#define SHRT_MIN        (-32767 - 1)
#define SHRT_MAX        32767
#define USHRT_MAX       65535U
#define INT_MIN         (-32767 - 1)
#define INT_MAX         32767
#define UINT_MAX        65535U

#define SHRTLONG_MIN    (-8388607L - 1)
#define SHRTLONG_MAX    8388607L
#define USHRTLONG_MAX   16777215UL

#define LONG_MIN        (-2147483647L - 1)
#define LONG_MAX        2147483647L
#define ULONG_MAX       4294967295UL

#endif /* __LIMITS_H */
