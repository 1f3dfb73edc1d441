/*
 * Answers whether a sale is locked and passes changes on to the screen's callback.
 */
#include "screens/penjualan/form_view.h"

namespace lotwise::penjualan {

bool FormCtx::locked() const
{
    return item && (item->status == KirimStatus::sending || item->status == KirimStatus::success);
}

void FormCtx::segarkan() const
{
    if (berubah)
        berubah();
}
} // namespace lotwise::penjualan
