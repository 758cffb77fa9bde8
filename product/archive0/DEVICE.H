/*
 * DEVICE.H - includes the header of the device selected with -d
 *
 * VK2M FREE 1.8C
 *
 * Include this header (or VK2M.H, which includes it) in every source file
 * instead of naming a device header: the same source then compiles for
 * every device, and -d alone chooses the registers.
 */
#ifndef __DEVICE_H
#define __DEVICE_H

#ifndef __VK2M__
#error "DEVICE.H is a header of the VK2M compiler"
#endif

/* Storage of the special function registers in the device headers. */
#define __sfr       extern volatile unsigned char
#define __sfr16     extern volatile unsigned int

#ifndef __VK2M_DEVICE_H
#error "no device selected: compile with -dDEVICE (VK2M -dlist lists them)"
#endif

#include __VK2M_DEVICE_H

/* Read-modify-write helpers on any register. */
#define SETBITS(reg, mask)      ((reg) |= (unsigned char)(mask))
#define CLEARBITS(reg, mask)    ((reg) &= (unsigned char)~(mask))
#define TOGGLEBITS(reg, mask)   ((reg) ^= (unsigned char)(mask))
#define TESTBITS(reg, mask)     (((reg) & (unsigned char)(mask)) != 0)

/* A field of a register, from the _POSN and _MASK macros of the device
 * header:  SETFIELD(ADCTL0, _ADCTL0_CHS, 3);  */
#define SETFIELD(reg, field, value) \
    ((reg) = (unsigned char)(((reg) & ~field##_MASK) | \
             (((unsigned char)(value) << field##_POSN) & field##_MASK)))
#define GETFIELD(reg, field) \
    ((unsigned char)(((reg) & field##_MASK) >> field##_POSN))

#endif /* __DEVICE_H */
