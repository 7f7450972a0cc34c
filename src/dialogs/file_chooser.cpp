#include "dialogs/file_chooser.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "files/cup_reader.h"
#include "model/types.h"
#include "platform/dir_search.h"
#include "platform/graphics.h"
#include "platform/heap.h"
#include "platform/key_codes.h"
#include "platform/modal_loop.h"
#include "platform/translation.h"
#include "render/list_line.h"

namespace {

// What the accounted heap charges for one entry of the list.
constexpr int kFileListEntrySize = 56;
// lastShown lies at most this many entries after firstShown: 31 rows.
constexpr int kWindowSteps = 30;
constexpr int kSelectedColour = 14;
constexpr int kEntryColour = 7;
constexpr const char* kTrailer = "        ";  // eight spaces after every name
// A row from x 20 to the drawing area's right edge.
constexpr std::size_t kRowCharacters = (630 - 20 + 1) / 8;

// One file found by the directory search.
struct FileListEntry {
  FileNameStr name;
  FileListEntry* next;  // farther from the head
  FileListEntry* prev;  // nearer the head
};

// The list and its window; lives for one call of ChooseBoardFile.
struct FileList {
  KeyRead key;
  bool scrolled = false;  // the last move scrolled the window
  FileListEntry* head = nullptr;
  FileListEntry* firstShown = nullptr;  // entry on row 1
  FileListEntry* lastShown = nullptr;   // entry on the last row of the window
  FileListEntry* selected = nullptr;    // highlighted entry
};

void AddFileEntry(FileList& list, const std::string& name) {
  HeapTake(kFileListEntrySize);
  FileListEntry* entry = new FileListEntry{};
  entry->name.Set(name);
  entry->next = list.head;
  if (list.head != nullptr) list.head->prev = entry;
  list.head = entry;
}

void FindLastShown(FileList& list) {
  list.lastShown = list.firstShown;
  for (int steps = 0;
       list.lastShown != nullptr && list.lastShown->next != nullptr && steps < kWindowSteps;
       ++steps) {
    list.lastShown = list.lastShown->next;
  }
}

// Text sets only the pixels of its glyphs: without this, the name a row showed
// before a scroll would stay visible under the new one.
void ClearRow(int row) {
  const int top = 10 * row + 12;
  SetFillStyle(SolidFill, 0);
  Bar(20, top, 20 + 8 * static_cast<int>(kRowCharacters) - 1, top + 7);
}

// The name and its trailer, cut to the row; a name cut short ends in "~".
std::string RowText(const FileListEntry& entry) {
  const std::string_view name = entry.name.View();
  if (name.size() > kRowCharacters) {
    return std::string(name.substr(0, kRowCharacters - 1)) + "~";
  }
  return (std::string(name) + kTrailer).substr(0, kRowCharacters);
}

// clearRows: the window has scrolled, so every row gets another name.
void DrawFileList(FileList& list, bool clearRows) {
  FindLastShown(list);
  if (list.firstShown == nullptr) {
    DrawListLine(1, kEntryColour, Tr("Nebyly nalezeny zadne soubory"));
    return;
  }
  int row = 1;
  for (FileListEntry* e = list.firstShown;; e = e->next, ++row) {
    if (clearRows) ClearRow(row);
    const int colour = e == list.selected ? kSelectedColour : kEntryColour;
    DrawListLine(row, static_cast<std::uint8_t>(colour), RowText(*e));
    if (e == list.lastShown) break;
  }
}

void FreeFileList(FileList& list) {
  while (list.head != nullptr) {
    FileListEntry* next = list.head->next;
    delete list.head;
    HeapGive(kFileListEntrySize);
    list.head = next;
  }
  list.firstShown = list.lastShown = list.selected = nullptr;
}

// Up steps towards the head of the list (prev), Down away from it (next); a
// step from the window's end row towards that end scrolls the window.
template <FileListEntry* FileListEntry::*step, FileListEntry* FileList::*windowEnd>
KeyResult MoveSelection(FileList& list) {
  if (list.selected == nullptr || list.selected->*step == nullptr) return KeyResult::Ignored;
  list.scrolled = list.selected == list.*windowEnd && (list.*windowEnd)->*step != nullptr;
  if (list.scrolled) list.firstShown = list.firstShown->*step;
  list.selected = list.selected->*step;
  return KeyResult::Done;
}

KeyResult EndKey(FileList&) { return KeyResult::Ends; }

void DrawMovedList(FileList& list) { DrawFileList(list, list.scrolled); }

// In the order of the key help.
constexpr KeyRow<FileList> kChooserKeys[] = {
    {ScanKey(kScanUp),
     MoveSelection<&FileListEntry::prev, &FileList::firstShown>,
     DrawMovedList,
     {"sipky", "posunout vyber"}},
    {ScanKey(kScanDown), MoveSelection<&FileListEntry::next, &FileList::lastShown>, DrawMovedList,
     kSameHelpLine},
    {AsciiKey(kKeyEnter), EndKey, nullptr, {"Enter", "nacist"}},
    {AsciiKey(kKeyEsc), EndKey, nullptr, {"Esc", "nenacist nic"}},
};

}  // namespace

std::vector<KeyRowInfo> ChooserKeyRows() { return DescribeKeyRows<FileList>(kChooserKeys); }

FileOutcome ChooseBoardFile() {
  FileList list;
  // The search gives the names in descending order; putting each at the head
  // shows them ascending.
  for (const std::string& name : FindBoardFiles()) AddFileEntry(list, name);
  list.firstShown = list.selected = list.head;
  DrawFileList(list, false);
  FileOutcome outcome;
  const bool chosen = RunModal<FileList>(kChooserKeys, list).key.code == kKeyEnter;
  if (chosen && list.selected != nullptr) {
    outcome = LoadBoardFile(list.selected->name.View());
  }
  FreeFileList(list);
  return outcome;
}
