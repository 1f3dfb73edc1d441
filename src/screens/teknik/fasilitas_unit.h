#pragma once

// The facility checklist of one unit: its drain, electricity meter, water and road, each a card
// that shows and edits the facility, saved in place as the unit's legal papers in Kavera. Opened
// inside the unit progress dialog; a panel shows one unit only (the opener names it
// "fasilitas-<unit id>" and makes a new one for another unit).

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "models/fasilitas.h"
#include "services/fasilitas_proyek.h"
#include "widgets/kontrol.h"

class QLineEdit;
class QStackedLayout;

namespace lotwise {

class KaveraApi;

// A field-looking box with a label, a calendar icon and a date ("Pilih tanggal" in the muted
// colour without one). A tap, when enabled, opens the date picker from 1 January 2000 to
// 1 January 2100 on the value or today, titled with the label without " *"; a picked date goes
// to the pick action, closing the picker without one does nothing. Compact on a narrow window.
class TanggalFasilitas : public KontrolKlik {
    Q_OBJECT

public:
    TanggalFasilitas(QString label, std::optional<QDate> nilai, bool aktif, std::function<void(const QDate &)> pilih,
                     QWidget *parent = nullptr);

    const std::optional<QDate> &nilai() const { return _nilai; }
    void setNilai(std::optional<QDate> nilai);
    bool aktif() const { return _aktif; }
    void setAktif(bool aktif);
    // Opens the date picker (as a tap does).
    QCoro::Task<void> buka();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void diklik() override;
    bool bolehTekan() const override { return _aktif; }
    void paintEvent(QPaintEvent *) override;

private:
    QString _label;
    std::optional<QDate> _nilai;
    bool _aktif;
    std::function<void(const QDate &)> _pilih;
};

// The four facility cards of one unit with their save bar. Loads the unit's rows when first
// shown; "Simpan" sends each changed facility as one legal-paper update, in kind order, and
// records the new stage in FasilitasProyek at once.
class PanelFasilitas : public QWidget {
    Q_OBJECT

public:
    PanelFasilitas(std::shared_ptr<KaveraApi> api, QString proyekId, QString unitId, QString blok, bool hp,
                   QWidget *parent = nullptr);
    ~PanelFasilitas() override;

    const QString &unitId() const { return _unitId; }
    bool hp() const { return _hp; }

    // The loaded rows, none while loading or after a failed load.
    const std::optional<DataFasilitas> &data() const { return _data; }
    // The failure of the last load, none otherwise.
    const std::optional<QString> &galatMuat() const { return _galatMuat; }
    // The entry of a kind as edited, and as last loaded or saved.
    IsianFasilitas isi(JenisFasilitas jenis) const { return _isi.value(jenis); }
    IsianFasilitas asal(JenisFasilitas jenis) const { return _asal.value(jenis); }
    // The kinds with a row whose entry differs from the loaded one, in kind order.
    QList<JenisFasilitas> berubah() const;
    bool menyimpan() const { return _menyimpan; }
    const std::optional<QString> &pesan() const { return _pesan; }
    const std::optional<QDateTime> &waktuSimpan() const { return _waktuSimpan; }

    // Every change made on a card: applied to the kind's entry, the message cleared, the
    // cards brought up to date. Ignored while the kind cannot be edited.
    void ubah(JenisFasilitas jenis, const std::function<void(IsianFasilitas &)> &perubahan);
    // Whether the kind has a row for the unit and no save is running.
    bool bisaDiubah(JenisFasilitas jenis) const;

    // Loads the unit's rows afresh (as "Coba Lagi" does).
    QCoro::Task<void> muatUlang();
    // Saves the changed kinds (as "Simpan" does).
    QCoro::Task<void> kirim();

Q_SIGNALS:
    // A load or save step ended (for the opener and tests).
    void berubahKeadaan();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    class KartuFasilitas;
    friend class KartuFasilitas;

    QCoro::Task<void> _muat();
    QCoro::Task<void> _kirim();
    QLineEdit *_ctl(JenisFasilitas jenis, const QString &bagian);
    void _bangun();
    void _segarkan();
    void _tataKartu();

    std::shared_ptr<KaveraApi> _api;
    QString _proyekId;
    QString _unitId;
    QString _blok;
    bool _hp;

    int _generasi = 0; // of the latest load
    bool _memuat = false;
    std::optional<DataFasilitas> _data;
    std::optional<QString> _galatMuat;
    QMap<JenisFasilitas, IsianFasilitas> _asal;
    QMap<JenisFasilitas, IsianFasilitas> _isi;
    QHash<QString, QPointer<QLineEdit>> _kontrol;
    bool _menyimpan = false;
    std::optional<QString> _pesan;
    std::optional<QDateTime> _waktuSimpan;

    // The view: loading, failure or the cards (with the message and the save bar).
    QStackedLayout *_tumpuk = nullptr;
    TeksTema *_teksGagal = nullptr;
    TeksTema *_teksPesan = nullptr;
    QWidget *_kotakPesan = nullptr; // narrow: the box around the message
    TeksTema *_teksStatus = nullptr;
    Tombol *_tombolSimpan = nullptr;
    QPointer<QWidget> _wadah; // wide: the cards' container
    QMap<JenisFasilitas, QPointer<KartuFasilitas>> _kartu;
};

} // namespace lotwise
