// Bases of the store: start-up and end of the store, opening and closing of
// classes on their direct-access files, record I/O, memory limit and dynamic
// unloading.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vb/text.h"
#include "vb/types.h"

// ------------------------------------------------------------ start and end
// Starts the store: nbfi class slots (1..5), memory limit in 8-byte words
// (0 means 1024), debug switch (1: every release writes back and frees).
void jedebu(Int nbfi, Int memwords, Int dbgflag);
// Opens class kclas named knomf. kstin "DEBUT" (new base) or "POURSUITE"
// (existing base); kstou end mode "SAUVE", "DETRUIT" or "LIBERE"; nrep
// capacity in objects; maxrec record limit (0: as the largest base allows);
// lbloc record length in units of 1024 words.
void jeinif(std::string_view kstin, std::string_view kstou, std::string_view knomf, std::string_view kclas,
            Int nrep, Int maxrec, Int lbloc);
// Closes class letter: mode blank (the class's end mode), "SAUVE", "ERREUR"
// (as "SAUVE"), "DETRUIT" or "LIBERE"; verbose > 0 reports the statistics.
void jelibf(std::string_view mode, std::string_view letter, Int verbose = 0);
// Recreates class klas empty when it uses more than fraction of its records.
void jereou(std::string_view klas, double fraction);
// Ends the store: kcond "NORMAL", "ERREUR" (aborts the run) or "TEST";
// closeall: close every class first.
void jefini(std::string_view kcond);
void jefini(std::string_view kcond, bool closeall);
// Name of file numext of the class files of stem (4 characters): directory,
// "/", stem in lower case, ".", number (-1: "?", -2: "*", 0: nothing).
void get_jvbasename(std::string_view stem, Int numext, TextOut path);
// Date code of the local clock: day * 10^8 + month * 10^6 + (year - 1900) *
// 10^4 + hour * 100 + minute.
void jxdate(Int& date);
// TAILLE_BLOC or TAILLE_GROUP_ELEM.
double jevtbl(std::string_view name);
void jevtbl_set(std::string_view name, double value);
// Largest size of one file, in kilobytes, of the base named base (at most 8
// characters) when it is next created ("TAILLE" of the first command); a file
// holds at least one record whatever the size.
void fenvje_set(std::string_view base, Int size);

// Debug check that a base spills into a second file: reads the keywords
// VERI_BASE (class letter) and VERI_BASE_NB of the factor keyword DEBUG of the
// current command.
void dbg_base();

// Takes an object, a collection or one member out of memory; freed: bytes.
void jelibd(std::string_view objname, Int& freed);

// ------------------------------------------------------------ compaction
// Writes to the base every object of class letter (blank: every class) that
// has never been written.
void jesvos(std::string_view letter);
// Compacts class letter (blank: every class): used records move down over
// the released ones, the disk addresses follow, nblused drops.
void jetass(std::string_view letter);
// Copies the used records of the saved base inname (closed beforehand) into
// new files of base outname, then puts them in place of the input's files.
// inclass, outclass: free class letters; nfilesout: files of the copy.
void jxcopy(std::string_view inclass, std::string_view inname, std::string_view outclass,
            std::string_view outname, Int& nfilesout);

// ------------------------------------------------------------ whole saves
// While held, a class closed with a save keeps its finished copy under its
// working names; commit_saves puts every such copy in place of the saved
// files (the end of a run commits once every process has written).
void hold_saves(bool hold);
void commit_saves();
// Removes the working copies of the open classes and of the held saves: the
// saved bases stay as they were before the run.
void discard_working_copies();
// Locks the base directories of a run (flock, released when the process
// ends): a directory locked by another process is fatal JEVEUX1_93.
void lock_base_directories(const std::vector<std::string>& directories);
void release_base_directories();

// ------------------------------------------------------------ memory limit
// Sets the store's limit to bytes; iret 0 when set.
void jermxd(double bytes, Int& iret);

namespace jv {
// Record transfers between the zone (1-based byte position) and the class's
// files, from record firstrec on.
void jxecrb(Int ic, Int firstrec, Int bytepos, Int nbytes, Int colnum, Int objnum);
void jxlirb(Int ic, Int firstrec, Int bytepos, Int nbytes);
// The 13 words of $$CARA of an existing base.
void jxlir1(Int ic, Int* cara13);
// Opens file n of class ic (mode 0 read-only, 1 read-write, 2 new; default
// from the class's start and end modes); closes files 1..nfiles.
void jxouvr(Int ic, Int n, std::optional<Int> mode = std::nullopt);
void jxferm(Int ic);
// The check of dbg_base for class letter with the count nb.
void verify_base_spill(char letter, Int nb);
// Names of file n of class ic: the file the class reads and writes (its
// working copy when it works on one) and the saved file.
std::string class_file_name(Int ic, Int n);
std::string saved_class_file_name(Int ic, Int n);
// Working copy of class ic, chosen at its opening: to_save (end mode 'SAUVE')
// gives it one, a copy of the saved files when existing; a base whose save is
// held is read from that save. Closing: save flushes the copy and commits it
// (or holds it), otherwise the copy is removed. forget_working_copy drops the
// class's choice without touching its files.
void open_working_copy(Int ic, bool to_save, bool existing);
void close_working_copy(Int ic, bool save);
void forget_working_copy(Int ic);
// A copy (files from) that takes the place of the saved files to, replacing
// the held save of those files.
void replace_pending_save(const std::vector<std::string>& from, const std::vector<std::string>& to);
// Test hook: sends the signal that VIMBO_SAVE_STOP names for this point.
void save_stop_point(std::string_view point);
// Byte position in the zone of the first value of the segment at zone
// position segpos (its shift included).
Int seg_bytepos(Int segpos);
}  // namespace jv
