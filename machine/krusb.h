#pragma once

// The USB transport functions that Lumora's program file exports by name, for plug-ins and
// tools that talk to the machine's pipes directly. They work on the machine link's transport:
// Krusb_Open makes it the USB device of the link settings. Each returns 0 or a negative
// result code (machine/result_codes.h).

extern "C" {
int Krusb_Open(void);
int Krusb_Close(void);
// Reads up to size bytes, waiting at most timeout_ms for the first; *count gets the number.
int Krusb_Read(char* buffer, int size, int* count, int timeout_ms);
int Krusb_Write(const char* data, int size, int timeout_ms);
}
