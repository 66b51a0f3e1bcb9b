#include "res/accelerators.h"

#include <iterator>

#include "platform/ui/virtual_keys.h"
#include "res/resource_ids.h"

namespace {

constexpr AcceleratorResource kMainAccelerators[] = {
    {FVIRTKEY | FCONTROL, 'C', ID_EDIT_COPY},      {FVIRTKEY | FCONTROL, VK_INSERT, ID_EDIT_COPY},
    {FVIRTKEY | FCONTROL, 'O', ID_FILE_OPEN},      {FVIRTKEY | FCONTROL, 'V', ID_EDIT_PASTE},
    {FVIRTKEY | FSHIFT, VK_INSERT, ID_EDIT_PASTE}, {FVIRTKEY, VK_F1, ID_HELP},
    {FVIRTKEY | FSHIFT, VK_F1, ID_CONTEXT_HELP},   {FVIRTKEY, VK_F6, ID_NEXT_PANE},
    {FVIRTKEY | FSHIFT, VK_F6, ID_PREV_PANE},
};

constexpr AcceleratorTable kTables[] = {
    {IDR_MAINFRAME, kMainAccelerators, std::size(kMainAccelerators)},
};

}  // namespace

const AcceleratorTable* FindAcceleratorTable(uint32_t id) {
  for (const AcceleratorTable& table : kTables) {
    if (table.id == id) return &table;
  }
  return nullptr;
}
