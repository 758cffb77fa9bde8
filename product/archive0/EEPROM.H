/*
 * EEPROM.H - reading and writing the data EEPROM
 *
 * VK2M FREE 1.8C
 *
 * A write takes about 4 ms. eeprom_write returns as soon as the write has
 * started; the next read or write waits for it to end.
 */
#ifndef __EEPROM_H
#define __EEPROM_H

#include <VK2M.H>

#if _EEPROMSIZE == 0
#error "this device has no data EEPROM"
#endif

unsigned char eeprom_read(unsigned int address);
void eeprom_write(unsigned int address, unsigned char value);
void eeprom_update(unsigned int address, unsigned char value);
unsigned char eeprom_busy(void);

/* Several bytes at once. */
void eeprom_read_block(void *data, unsigned int address, unsigned char count);
void eeprom_write_block(unsigned int address, const void *data, unsigned char count);

/* The address of an __eeprom variable, for the functions above. */
#define EEADDR(variable)    ((unsigned int)&(variable))

#endif /* __EEPROM_H */
