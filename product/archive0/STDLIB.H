/* STDLIB.H - general utilities. VK2M FREE 1.8C
 *
 * There is no heap: malloc, calloc, realloc and free are not provided. */
#ifndef __STDLIB_H
#define __STDLIB_H

#include <STDDEF.H>

#define RAND_MAX        32767
#define EXIT_SUCCESS    0
#define EXIT_FAILURE    1

typedef struct { int quot; int rem; } div_t;
typedef struct { long quot; long rem; } ldiv_t;

int atoi(const char *s);
long atol(const char *s);
long strtol(const char *s, char **end, int base);
unsigned long strtoul(const char *s, char **end, int base);
#ifndef __CORE_L
double atof(const char *s);
double strtod(const char *s, char **end);
#endif

char *itoa(char *buf, int value, int base);
char *utoa(char *buf, unsigned int value, int base);
char *ltoa(char *buf, long value, int base);
char *ultoa(char *buf, unsigned long value, int base);

int abs(int i);
long labs(long i);
div_t div(int numerator, int denominator);
ldiv_t ldiv(long numerator, long denominator);

int rand(void);
void srand(unsigned int seed);

#ifndef __CORE_L
void *bsearch(const void *key, const void *base, size_t n, size_t size,
              int (*compare)(const void *, const void *));
void qsort(void *base, size_t n, size_t size,
           int (*compare)(const void *, const void *));
#endif

#endif /* __STDLIB_H */
