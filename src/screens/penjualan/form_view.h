#pragma once

// The form of one sale of the sales-entry batch: its context record (which the shared field
// makers of widgets/isian_form take as their state), the base of the step views, and the view itself (title row,
// send-result banner, booking header, step bar, problem box and the current step).
//
// The screen owns the batch and rebuilds by calling segarkan(ctx) on the view it shows; the
// view passes the fresh context down to the current step. Input fields are made once per
// view and keep their focus across refreshes: a refresh only updates what is derived (texts,
// totals, problems, enabled states) and rebuilds the parts whose structure changed.

#include "models/master.h"
#include "models/penjualan.h"
#include "widgets/isian_form.h"

#include <QCoroTask>
#include <QDate>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace lotwise {

class MasterData;

namespace penjualan {

// The screen's fetch of the accessible projects: pending, failed or loaded.
struct DaftarProyek {
    bool memuat = true;
    std::optional<QString> galat;
    QList<Proyek> isi;
};

// What the view and the step views know of the screen. Built afresh by the screen on every
// refresh; it owns nothing. Every operation acts on the sale current on the screen when it
// runs.
struct FormCtx {
    PenjualanInput *item = nullptr;
    int nomor = 1;  // position of the sale in the batch, from 1
    int jumlah = 1; // number of sales in the batch
    MasterData *master = nullptr;
    const DaftarProyek *semuaProyek = nullptr;
    bool tampilMasalah = false;

    // For every other sale of the batch holding a unit: its sprop_id → its position (from 1).
    std::function<QMap<QString, int>()> unitDipakai;
    std::function<void()> muatUlangProyek;
    std::function<QCoro::Task<void>()> ambilNomor;
    std::function<void()> isiManual;
    std::function<QCoro::Task<void>()> muatHarga;
    // Something in the sale changed: the screen refreshes the form, the cart and the drafts.
    std::function<void()> berubah;
    std::function<void(const Proyek &)> pilihProyek;
    std::function<void(const QDate &)> pilihTanggal;
    std::function<void(const Unit &)> pilihUnit;
    std::function<void(const CaraBayar &)> pilihCaraBayar;
    std::function<void(TabForm)> pilihTab;

    // True while the sale is being sent or once it was sent.
    bool locked() const;
    // Calls berubah when set.
    void segarkan() const;
    // What the form's fields follow: the lock of the sale, whether checks show, the refresh.
    operator KeadaanIsian() const { return {locked(), tampilMasalah, berubah}; }
};

// The shared field makers, under the names the sales form has always used.
using isian::persen;
using isian::teks;
using isian::uang;
using isian::wajib;
using ::lotwise::IsianForm;
using ::lotwise::OpsiTeks;
using ::lotwise::OpsiUang;

// The base of the three step views: made once per shown sale and step, refreshed in place.
class LangkahForm : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;
    virtual void segarkan(const FormCtx &ctx) = 0;
    // Validates every field of the step (the form shows its checks); true when all pass.
    virtual bool validasi() { return true; }
};

} // namespace penjualan
} // namespace lotwise
