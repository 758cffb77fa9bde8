/* MATH.H - mathematical functions. VK2M FREE 1.8C
 *
 * All functions work in single precision; double is float in the free
 * edition. Not available on OM8-L devices. */
#ifndef __MATH_H
#define __MATH_H

#ifdef __CORE_L
#error "floating point needs an OM8-M or OM8-X device"
#endif

#define HUGE_VAL    3.40282347E+38F
#define M_PI        3.14159265F
#define M_E         2.71828183F
#define M_SQRT2     1.41421356F
#define M_LN2       0.69314718F
#define M_LN10      2.30258509F

double fabs(double x);
double floor(double x);
double ceil(double x);
double fmod(double x, double y);
double sqrt(double x);
double sin(double x);
double cos(double x);
double tan(double x);
double asin(double x);
double acos(double x);
double atan(double x);
double atan2(double y, double x);
double sinh(double x);
double cosh(double x);
double tanh(double x);
double exp(double x);
double log(double x);
double log10(double x);
double pow(double x, double y);
double frexp(double x, int *exponent);
double ldexp(double x, int exponent);
double modf(double x, double *integral);

/* The same under their single-precision names. */
#define fabsf   fabs
#define floorf  floor
#define ceilf   ceil
#define sqrtf   sqrt
#define sinf    sin
#define cosf    cos
#define expf    exp
#define logf    log
#define powf    pow

#endif /* __MATH_H */
