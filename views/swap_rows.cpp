// Exchanging two rows of a list in place while the "No" column stays put,
// so a list keeps its 1, 2, 3 numbering while the entries move.

#include "app/main_dlg.h"

#include "platform/types.h"

#include <string>
#include <vector>

namespace {

// Row state that travels with a row: focused, selected, cut,
// drop-highlighted, overlay and state-image bits.
constexpr std::uint32_t ROW_STATE_MASK = 0xFF0F;

} // namespace

void CMainDlg::SwapRowsKeepNo(plat::ListView list, int a, int b) {
    const int cols = list.GetHeaderItemCount();
    std::vector<std::string> savedA;
    for (int c = 0; c < cols; ++c)
        savedA.push_back(list.GetItemText(a, c));
    const int imageA = list.GetItemImage(a), imageB = list.GetItemImage(b);
    const std::intptr_t dataA = list.GetItemData(a), dataB = list.GetItemData(b);
    const std::uint32_t stateA = list.GetItemState(a, ROW_STATE_MASK);
    const std::uint32_t stateB = list.GetItemState(b, ROW_STATE_MASK);

    for (int c = 1; c < cols; ++c)
        list.SetItemText(a, c, list.GetItemText(b, c));
    list.SetItemImage(a, imageB);
    list.SetItemData(a, dataB);
    list.SetItemState(a, stateB, ROW_STATE_MASK);

    for (int c = 1; c < cols; ++c)
        list.SetItemText(b, c, savedA[static_cast<std::size_t>(c)]);
    list.SetItemImage(b, imageA);
    list.SetItemData(b, dataA);
    list.SetItemState(b, stateA, ROW_STATE_MASK);
}
