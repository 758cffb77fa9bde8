/* SETJMP.H - non-local jumps. VK2M FREE 1.8C
 *
 * Only OM8-X devices can restore their return stack pointer, so setjmp
 * and longjmp exist only there. */
#ifndef __SETJMP_H
#define __SETJMP_H

#ifndef __CORE_X
#error "setjmp and longjmp need an OM8-X device"
#endif

/* stack pointer, return address (3 bytes), software stack pointer (2),
 * frame pointer (2), status and bank */
typedef unsigned char jmp_buf[10];

int setjmp(jmp_buf env);
void longjmp(jmp_buf env, int value);

#endif /* __SETJMP_H */
