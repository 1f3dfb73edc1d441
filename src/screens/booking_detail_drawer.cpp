/*
 * Keeps the booking row it is given, which setBaris() replaces, and a shared hold on the API
 * object for the widget's life.
 */
#include "screens/booking_detail_drawer.h"

#include "services/kavera_api.h"

namespace lotwise {

BookingDetailDrawer::BookingDetailDrawer(BookingRingkas baris, std::shared_ptr<KaveraApi> api, QWidget *parent)
    : QWidget(parent)
    , _baris(std::move(baris))
    , _api(std::move(api))
{
}

BookingDetailDrawer::~BookingDetailDrawer() = default;

void BookingDetailDrawer::setBaris(BookingRingkas baris) { _baris = std::move(baris); }

}  // namespace lotwise
