#pragma once
// Readers of text files, one call of the caller's function per line. A line holds at most
// QNT_MAX_LINE characters; the rest of a longer line is dropped, so it still counts as one
// line. Files are read in text mode.

enum
{
    QNT_MAX_LINE = 32768,
};

// key: the text before the first "=" (the whole line when there is none); value: the rest.
typedef int (*qnt_config_fn)(const char* path, int line, const char* key, const char* value);
typedef int (*qnt_line_fn)(const char* path, int line, const char* text);

// Skips lines beginning with "#", lines shorter than 2 characters (without their line end) and
// lines longer than QNT_MAX_LINE (with a log line). Lines are numbered from 1. A negative result of the function ends the reading and is
// returned; QNT_E_FILE_ACCESS when the file cannot be opened; 0 at the end.
int qnt_read_config_file(const char* path, qnt_config_fn function);
// Every line that is not empty (without its line end), numbered from 1; results as above.
int qnt_read_lines(const char* path, qnt_line_fn function);
