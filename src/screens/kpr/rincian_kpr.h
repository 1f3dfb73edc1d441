#pragma once

// The fill-now panel of a mortgage item of today's tasks: one mortgage file with its progress
// and stages. A stage row opens the stage form; "Berkas Konsumen" the customer's documents.
// Every saved change is reported as a short text ("Update tahap <stage>", "Update berkas
// konsumen"). The file is read fresh from Kavera before each stage form, so that a stage form
// never starts from an old copy.

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "models/proses_kpr.h"
#include "services/auth_service.h"
#include "utils/hasil_bersama.h"

namespace lotwise {

class BarisTahapKpr;
class BilahProgres;
class IndikatorPutar;
class KaveraApi;
class TeksTema;
class Tombol;

QWidget *buatRincianKpr(UserSession session, ProsesKpr proses, std::function<void(const QString &)> saatBerubah);

// The panel buatRincianKpr makes, top to bottom: the customer's name, block · cluster · bank, the
// progress bar with the percentage (a spinner while busy), "Berkas Konsumen" and the stage rows
// in a bordered box. While busy (the file being read) no stage row can be tapped.
class RincianKpr : public QWidget {
    Q_OBJECT

public:
    RincianKpr(UserSession session, ProsesKpr proses, std::function<void(const QString &)> saatBerubah,
               QWidget *parent = nullptr);
    ~RincianKpr() override;

    // The stage form, the documents dialog and the read of the project's files (tests put their
    // own; by default FormUpdateKpr::buka, bukaBerkasKonsumen and KaveraApi::fetchProsesKpr).
    using BukaUpdate = std::function<QCoro::Task<std::optional<bool>>(
        QWidget *, ProsesKpr, TahapKpr, std::shared_ptr<KaveraApi>, HasilBersama<QList<OpsiStatus>>)>;
    static BukaUpdate &bukaUpdate();
    using BukaBerkas = std::function<QCoro::Task<bool>(QWidget *, QString, QString, UserSession, QString)>;
    static BukaBerkas &bukaBerkas();
    using AmbilBerkas = std::function<QCoro::Task<QList<ProsesKpr>>(std::shared_ptr<KaveraApi>, QString)>;
    static AmbilBerkas &ambilBerkas();

    // ---- state
    const ProsesKpr &proses() const { return _p; }
    bool sibuk() const { return _sibuk; }
    // Why the last stage form did not open (the file could not be read fresh); none otherwise.
    const std::optional<QString> &galat() const { return _galat; }

    // ---- parts
    TeksTema *teksNama() const { return _nama; }
    TeksTema *teksBaris() const { return _baris; }
    BilahProgres *bilah() const { return _bilah; }
    TeksTema *teksPersen() const { return _persen; }
    IndikatorPutar *putar() const { return _putar; } // hidden while not busy
    Tombol *tombolBerkas() const { return _tombolBerkas; }
    TeksTema *teksGalat() const { return _teksGalat; }
    const QList<BarisTahapKpr *> &barisTahap() const { return _tahap; }

    // ---- actions (as the controls do)
    QCoro::Task<void> update(TahapKpr tahap);
    QCoro::Task<void> berkas();

protected:
    void showEvent(QShowEvent *e) override;

Q_SIGNALS:
    // What the panel shows changed (busy began or ended, a fresh copy arrived).
    void berubah();

private:
    struct Segar {
        std::optional<ProsesKpr> proses; // the file read fresh, when found
        std::optional<QString> galat;    // why there is none
    };
    // Reads the file fresh from Kavera (never from the answer cache); `cadangan` also takes the
    // file of the same booking when the key moved.
    QCoro::Task<Segar> _bacaSegar(bool cadangan);
    std::shared_ptr<KaveraApi> _klien();
    void _setSibuk(bool sibuk);
    void _perbarui();
    void _bangunTahap();
    bool _tampil() const;

    UserSession _session;
    ProsesKpr _p;
    std::function<void(const QString &)> _saatBerubah;
    std::shared_ptr<KaveraApi> _api;
    std::optional<HasilBersama<QList<OpsiStatus>>> _opsi;
    bool _sibuk = false;
    std::optional<QString> _galat;
    bool _bilahMulai = false;

    TeksTema *_nama = nullptr;
    TeksTema *_baris = nullptr;
    BilahProgres *_bilah = nullptr;
    TeksTema *_persen = nullptr;
    IndikatorPutar *_putar = nullptr;
    Tombol *_tombolBerkas = nullptr;
    TeksTema *_teksGalat = nullptr;
    QWidget *_kotak = nullptr;
    QList<BarisTahapKpr *> _tahap;
};

} // namespace lotwise
