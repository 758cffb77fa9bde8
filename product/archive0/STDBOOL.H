/* STDBOOL.H - a boolean type. VK2M FREE 1.8C
 *
 * bool is a byte, not a __bit: its address can be taken and it can be a
 * member of a structure. Use __bit where memory is short. */
#ifndef __STDBOOL_H
#define __STDBOOL_H

#define bool    unsigned char
#define true    1
#define false   0
#define __bool_true_false_are_defined 1

#endif /* __STDBOOL_H */
