// Loading the settings block and the association table from the end of the
// program file.
//
// The tail is found from the end of the file: its last word is L, the
// length of the association block; the settings image lies 9 + 230 bytes
// before that block. A window of the file from 13 bytes into the image is
// searched for the "WORK>" that ends the image's marker, and the version
// text and settings that follow it are copied over the built-in block
// (offsets 189-195 of the settings area keep their built-in values).
// Nothing outside the file or the buffers is ever read, whatever L says.
#pragma once

namespace zav {

inline constexpr int kDamagedProgramFile = 5;

// Loads the tail of the program file at the DOS path and derives the
// environment values. Returns 0; or, for a file that cannot be read or
// holds no tail, writes "《 ＺＡＶが壊れています 》" through MS-DOS's console,
// gives the console back and returns kDamagedProgramFile, the exit code;
// for "" (the program's folder lies on no drive) the same with
// "《 ＺＡＶのあるﾌｫﾙﾀﾞが、どのﾄﾞﾗｲﾌﾞにもありません 》".
int LoadSettings(const char* program_path);

}  // namespace zav
