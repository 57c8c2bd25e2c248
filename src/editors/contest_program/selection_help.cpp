/*
 * Holds the two help texts of the contest-program selection screen and returns one of them, chosen
 * by whether the line under the bar is the new-program line.
 */
#include "editors/contest_program/selection_help.h"

namespace keytune {
namespace {

// One text serves every line that names a file; it does not change with the file.
constexpr std::string_view FILE_LINE =
    "A contest-program file\n\n"
    "Each line is one file of this folder that holds the options of a contest-logging program: the program's name, "
    "then the file's name in brackets, as in CT 8.19 (CT.TGM). Every *.TGM file but USERCFG.TGM, which holds the "
    "global options, is listed.\n\n"
    "Enter opens the options of the file under the bar. When you leave them after a change, KEYTUNE asks whether to "
    "save them in that file.";

constexpr std::string_view NEW_PROGRAM_LINE =
    "<NEW CONTEST PROGRAM>\n\n"
    "Makes a new contest-program file. It starts from the built-in options (those of CT 8.19) without a program "
    "name, with every global option at DEFAULT.\n\n"
    "When you leave it, KEYTUNE asks whether to save it, then for a file name: it keeps the first 8 characters "
    "before any point and adds .TGM (mycontest.xyz becomes MYCONTES.TGM), and asks before it replaces a file of that "
    "name. A name that could not be listed here, with a blank or a slash for instance, is refused.";

}  // namespace

std::string_view program_selection_help(bool new_program_line) {
  // The selection list passes true when the line's file slot is empty, which only the new-program
  // line has.
  return new_program_line ? NEW_PROGRAM_LINE : FILE_LINE;
}

}  // namespace keytune
