#pragma once

// The contract detail dialog: one contract as its list row holds it (customer, unit, booking,
// marketing, payment way, creator, price summary) and its payment schedule fetched from Kavera.
// It only reads; it closes with its page.
//
//   RincianPpjb::buka(this, kontrak, api);

#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

#include "models/kontrak.h"
#include "screens/kontrak/pratinjau_kontrak.h"

namespace lotwise {

class KaveraApi;
class TeksTema;

class RincianPpjb : public KerangkaDialog {
    Q_OBJECT

public:
    RincianPpjb(KontrakRingkas kontrak, std::shared_ptr<KaveraApi> api, QPointer<DialogMotion> dialog,
                QWidget *parent = nullptr);

    // Opens the dialog over the window of `konteks`; it closes with the page of `konteks`.
    static QCoro::Task<void> buka(QWidget *konteks, KontrakRingkas kontrak, std::shared_ptr<KaveraApi> api);

    // The subtitle: the long contract date and the project name, the non-empty ones joined.
    static QString teksSubjudul(const KontrakRingkas &k);

    const KontrakRingkas &kontrak() const { return _kontrak; }
    // The schedule fetch has ended (with or without instalments) or failed.
    bool selesai() const { return _selesai; }
    const std::optional<QString> &galat() const { return _galat; }
    TabelJadwal *tabel() const { return _tabel; }
    // The text standing in the schedule area ("" while loading or with the table).
    QString teksJadwal() const;

Q_SIGNALS:
    void jadwalSelesai();

private:
    QCoro::Task<void> _muat();

    KontrakRingkas _kontrak;
    std::shared_ptr<KaveraApi> _api;
    QWidget *_tempatJadwal = nullptr;
    TabelJadwal *_tabel = nullptr;
    TeksTema *_teksJadwal = nullptr;
    bool _selesai = false;
    std::optional<QString> _galat;
};

} // namespace lotwise
