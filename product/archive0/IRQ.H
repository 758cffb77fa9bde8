/*
 * IRQ.H - interrupt sources by name
 *
 * VK2M FREE 1.8C
 *
 * The device header names the enable, flag and (OM8-X) priority bit of
 * every interrupt source as _IRQ_src_EN, _IRQ_src_FLAG and _IRQ_src_PRIO.
 * The macros below use them, so that
 *
 *     IRQ_ENABLE(T2);
 *
 * sets the right bit on every device that has timer 2. A source that the
 * device does not have is an error at compile time (E206).
 */
#ifndef __IRQ_H
#define __IRQ_H

#include <DEVICE.H>

#ifdef __CORE_L
#error "OM8-L devices have no interrupts"
#endif

#define IRQ_ENABLE(src)         (_IRQ_##src##_EN = 1)
#define IRQ_DISABLE(src)        (_IRQ_##src##_EN = 0)
#define IRQ_ENABLED(src)        (_IRQ_##src##_EN)
#define IRQ_FLAG(src)           (_IRQ_##src##_FLAG)
#define IRQ_CLEAR(src)          (_IRQ_##src##_FLAG = 0)

/* A source is pending when both its flag and its enable bit are set. */
#define IRQ_PENDING(src)        (_IRQ_##src##_FLAG && _IRQ_##src##_EN)

#ifdef __CORE_X
#define IRQ_PRIORITY_HIGH(src)  (_IRQ_##src##_PRIO = 1)
#define IRQ_PRIORITY_LOW(src)   (_IRQ_##src##_PRIO = 0)
/* Priority levels must be turned on for IRQ_PRIORITY_LOW to matter. */
#define IRQ_USE_PRIORITIES()    (ICTLbits.IPEN = 1)
#endif

/* The interrupt routine of each level. */
#define IRQ_HIGH    __interrupt(0)
#define IRQ_LOW     __interrupt(1)

#endif /* __IRQ_H */
