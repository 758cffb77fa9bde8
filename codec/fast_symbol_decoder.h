// The table-driven symbol loop, used once no trace record can be written any more: codes are
// looked up by their next bits instead of walking the tree bit by bit, and fields are taken from
// a 64-bit window instead of one readBits call each.
//
// It gives exactly what decodeOneSymbol called until the output is full would give: the same
// output, match history and output position, and on return the same reader state (the reader's
// state depends only on the number of bits consumed). Any symbol that would end in a fatal stop,
// run past the output's end or read past the stream's end is handed to decodeOneSymbol untouched,
// so fatal stops are the same too.
#pragma once

// Decodes symbols of the current stream until iUko reaches lengde.
void decodeSymbolsFast();
