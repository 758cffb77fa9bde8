/* STRING.H - strings and memory blocks. VK2M FREE 1.8C */
#ifndef __STRING_H
#define __STRING_H

#include <STDDEF.H>

void *memcpy(void *dest, const void *src, size_t n);
void *memmove(void *dest, const void *src, size_t n);
void *memset(void *dest, int c, size_t n);
int memcmp(const void *a, const void *b, size_t n);
void *memchr(const void *s, int c, size_t n);

char *strcpy(char *dest, const char *src);
char *strncpy(char *dest, const char *src, size_t n);
char *strcat(char *dest, const char *src);
char *strncat(char *dest, const char *src, size_t n);
int strcmp(const char *a, const char *b);
int strncmp(const char *a, const char *b, size_t n);
int stricmp(const char *a, const char *b);
size_t strlen(const char *s);
char *strchr(const char *s, int c);
char *strrchr(const char *s, int c);
char *strstr(const char *s, const char *t);
size_t strspn(const char *s, const char *set);
size_t strcspn(const char *s, const char *set);
char *strpbrk(const char *s, const char *set);
char *strtok(char *s, const char *delim);

/* Variants whose source is in program memory. */
void *memcpy_p(void *dest, const __rom void *src, size_t n);
char *strcpy_p(char *dest, const __rom char *src);
int strcmp_p(const char *a, const __rom char *b);
size_t strlen_p(const __rom char *s);

#endif /* __STRING_H */
