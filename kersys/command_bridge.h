// What kernel routines call in the system layer to reach the Python side: the
// keywords of the current command (the top of the step stack), its result and
// operator number, and the options object's integer attributes and random
// numbers. Kernel texts come in as string_view (trailing blanks are dropped
// before they reach Python) and go out as TextOut/TextTable (cut or
// blank-padded). Occurrences count from 1 here and from 0 on the command
// object; 0 means a simple keyword. A count -N means that the keyword holds N
// values, more than the room given; then exactly room values are written.
// A failure of the Python side ends the run.
#pragma once
#include <string_view>

#include "vb/text.h"
#include "vb/types.h"

typedef struct _object PyObject;

// Value readers behind the kernel's keyword front ends.
void getvtx_wrap(std::string_view motfac, std::string_view motcle, Int iocc, Int room, TextTable values,
                 Int& nbret);
void getvid_wrap(std::string_view motfac, std::string_view motcle, Int iocc, Int room, TextTable values,
                 Int& nbret);
void getvis_wrap(std::string_view motfac, std::string_view motcle, Int iocc, Int room, Int* values, Int& nbret);
void getvr8_wrap(std::string_view motfac, std::string_view motcle, Int iocc, Int room, double* values,
                 Int& nbret);
void getvc8_wrap(std::string_view motfac, std::string_view motcle, Int iocc, Int room, Complex* values,
                 Int& nbret);

// Number of occurrences of a factor keyword (0 when absent).
void getfac(std::string_view motfac, Int& nocc);
// Lengths of the text values of a keyword (at most maxlen each).
void getltx(std::string_view motfac, std::string_view motcle, Int iocc, Int maxlen, Int room, Int* lengths,
            Int& nbret);
// The simple keywords given in an occurrence and their types: "R8", "IS",
// "TX", "C8", or "CO" for a concept.
void getmjm(std::string_view motfac, Int iocc, Int room, TextTable keywords, TextTable types, Int& nbret);
// 1 when the keyword exists in the command at that place, else 0.
Int getexm(std::string_view motfac, std::string_view motcle);
// Name and type of the command's result and the command name (blank with no
// current command).
void getres(TextOut result, TextOut type, TextOut command);
// The names given by the command's getmat; nbarg in: > 0 to write them, out:
// the number of names. At most names.n are written when names.n is not 0.
void getmat(Int& nbarg, TextTable names);
// Operator number of the current command.
void gcecdu(Int& numero);
// Hand an integer or real result of the command to the command object.
void putvir(Int value);
void putvrr(double value);
// Random numbers of the options object.
void getran(double& value);
void iniran(Int seed);
[[noreturn]] void gcncon2();

// Object layer: the Python value of a keyword, a new reference (nullptr-free
// texts, occurrence from 1).
void getvpy(const char* motfac, const char* motcle, Int iocc, PyObject** value);

// Integer attribute of the options object, asked through its get_option with
// the name at its full width; aborts when the value is not an integer.
Int jdcget(std::string_view name);
// Writes an integer attribute through the options object's set_option.
void jdcset(std::string_view name, Int value);
