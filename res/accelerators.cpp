/*
 * Holds the program's keyboard shortcuts and finds a table of them by resource id.
 */
#include "res/accelerators.h"

#include <iterator>

#include "res/resource_ids.h"

namespace {

// Several keys may issue one command: Ctrl+C and Ctrl+Ins both give ID_EDIT_COPY.
constexpr AcceleratorResource kMainAccelerators[] = {
    {"Ctrl+C", ID_EDIT_COPY},      {"Ctrl+Ins", ID_EDIT_COPY},   {"Ctrl+O", ID_FILE_OPEN},
    {"Ctrl+V", ID_EDIT_PASTE},     {"Shift+Ins", ID_EDIT_PASTE}, {"F1", ID_HELP},
    {"Shift+F1", ID_CONTEXT_HELP}, {"F6", ID_NEXT_PANE},         {"Shift+F6", ID_PREV_PANE},
};

constexpr AcceleratorTable kTables[] = {
    {IDR_MAINFRAME, kMainAccelerators, std::size(kMainAccelerators)},
};

}  // namespace

const AcceleratorTable* FindAcceleratorTable(uint32_t id) {
  // By reference, because the address returned must be that of the table's own row.
  for (const AcceleratorTable& table : kTables) {
    if (table.id == id) return &table;
  }
  return nullptr;
}
