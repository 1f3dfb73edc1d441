#pragma once

// The detail drawer of the booking list: one booking's full record and every action on it.
//
//   auto *laci = new BookingDetailDrawer(baris, api);
//   bingkai->setLaci(laci);   // the page's KontenShell
//   bingkai->bukaLaci();
//   ...
//   laci->setBaris(lain);     // another booking: its detail is loaded

#include <QWidget>

#include <memory>

#include "models/booking.h"

namespace lotwise {

class KaveraApi;

class BookingDetailDrawer : public QWidget {
    Q_OBJECT

public:
    BookingDetailDrawer(BookingRingkas baris, std::shared_ptr<KaveraApi> api, QWidget *parent = nullptr);
    ~BookingDetailDrawer() override;

    const BookingRingkas &baris() const { return _baris; }
    // Shows another booking; a row with another id loads its detail again.
    void setBaris(BookingRingkas baris);

private:
    BookingRingkas _baris;
    std::shared_ptr<KaveraApi> _api;
};

}  // namespace lotwise
