/* ERRNO.H - error numbers of the library. VK2M FREE 1.8C */
#ifndef __ERRNO_H
#define __ERRNO_H

extern unsigned char errno;

#define EDOM    33      /* argument outside the domain of a function  */
#define ERANGE  34      /* result not representable                    */

#endif /* __ERRNO_H */
