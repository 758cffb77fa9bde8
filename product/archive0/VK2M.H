/*
 * VK2M.H - intrinsic functions and support macros of the VK2M compiler
 *
 * VK2M FREE 1.8C
 *
 * Includes DEVICE.H, so a program needs no other header for its device.
 */
#ifndef __VK2M_H
#define __VK2M_H

#include <DEVICE.H>

/* Instructions that C cannot express. Each is one instruction. */
void __nop(void);               /* NOP                                    */
void __sleep(void);             /* SLEEP: wait for a wake-up event        */
void __clrwdt(void);            /* WDT: clear the watchdog timer          */
#ifdef __CORE_X
void __reset(void);             /* RESET: software reset                  */
#endif

#define NOP()       __nop()
#define SLEEP()     __sleep()
#define CLRWDT()    __clrwdt()

/* Exactly n instruction cycles; n must be a constant from 1 to 50331648. */
void __delay_cycles(unsigned long n);

/* Exchange the nibbles of a byte (SWAP). */
unsigned char __swap(unsigned char value);

/* Rotate a byte through no carry. */
unsigned char __rol8(unsigned char value);
unsigned char __ror8(unsigned char value);

/* Global interrupt enable. */
#if defined(__CORE_M)
#define ei()        (ICTLbits.GIE = 1)
#define di()        (ICTLbits.GIE = 0)
#define __interrupts_enabled()  (ICTLbits.GIE)
#elif defined(__CORE_X)
#define ei()        (ICTLbits.GIEH = 1, ICTLbits.GIEL = 1)
#define di()        (ICTLbits.GIEH = 0)
#define __interrupts_enabled()  (ICTLbits.GIEH)
#else
#define ei()
#define di()
#define __interrupts_enabled()  0
#endif

/* Save the interrupt state, disable, and restore it:
 *
 *     unsigned char s = __irq_save();
 *     ... code that must not be interrupted ...
 *     __irq_restore(s);
 */
unsigned char __irq_save(void);
void __irq_restore(unsigned char state);

/* Read and write program memory (OM8-M and OM8-X devices with
 * self-write). Addresses are word addresses. flash_write writes one row
 * of _FLASH_ROW words and erases it first. */
#if !defined(__CORE_L)
unsigned int flash_read(unsigned long address);
void flash_write(unsigned long address, const unsigned int *words);
#define _FLASH_ROW  32
#endif

/* Building a 16-bit value from two bytes and back. */
#define MAKEWORD(high, low) (((unsigned int)(high) << 8) | (unsigned char)(low))
#define HIBYTE(word)        ((unsigned char)((unsigned int)(word) >> 8))
#define LOBYTE(word)        ((unsigned char)(word))

/* Number of elements of an array. */
#define countof(array)      (sizeof(array) / sizeof((array)[0]))

#endif /* __VK2M_H */
