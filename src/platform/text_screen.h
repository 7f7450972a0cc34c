#pragma once
// The text screen that receives the report after CloseGraph. Text is given
// in the PC code page CP852 and converted to UTF-8 on output. An output
// error stops the program.

#include <string_view>

void TextWrite(std::string_view cp852);
void TextWriteLine(std::string_view cp852);  // the text and a line end
void TextBell();                             // BEL: a beep
// The bell of what the program does beyond its report: BEL on standard
// error, since standard output carries only the report, and the backend's
// own sound. Never fatal.
void TextBeep();
void TextFlush();

// Lets a backend add its own sound to the bell (BEL is written to standard
// output either way); nullptr removes it.
void SetBellHook(void (*hook)());
