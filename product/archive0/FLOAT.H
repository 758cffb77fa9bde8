/* FLOAT.H - properties of the floating-point types. VK2M FREE 1.8C
 *
 * float, double and long double are all IEEE 754 single precision in the
 * free edition. */
#ifndef __FLOAT_H
#define __FLOAT_H

#define FLT_RADIX       2
#define FLT_ROUNDS      1

#define FLT_MANT_DIG    24
#define FLT_DIG         6
#define FLT_EPSILON     1.19209290E-07F
#define FLT_MIN_EXP     (-125)
#define FLT_MIN         1.17549435E-38F
#define FLT_MIN_10_EXP  (-37)
#define FLT_MAX_EXP     128
#define FLT_MAX         3.40282347E+38F
#define FLT_MAX_10_EXP  38

#define DBL_MANT_DIG    FLT_MANT_DIG
#define DBL_DIG         FLT_DIG
#define DBL_EPSILON     FLT_EPSILON
#define DBL_MIN_EXP     FLT_MIN_EXP
#define DBL_MIN         FLT_MIN
#define DBL_MIN_10_EXP  FLT_MIN_10_EXP
#define DBL_MAX_EXP     FLT_MAX_EXP
#define DBL_MAX         FLT_MAX
#define DBL_MAX_10_EXP  FLT_MAX_10_EXP

#define LDBL_MANT_DIG   FLT_MANT_DIG
#define LDBL_DIG        FLT_DIG
#define LDBL_EPSILON    FLT_EPSILON
#define LDBL_MIN_EXP    FLT_MIN_EXP
#define LDBL_MIN        FLT_MIN
#define LDBL_MIN_10_EXP FLT_MIN_10_EXP
#define LDBL_MAX_EXP    FLT_MAX_EXP
#define LDBL_MAX        FLT_MAX
#define LDBL_MAX_10_EXP FLT_MAX_10_EXP

#endif /* __FLOAT_H */
