#pragma once

// The mortgage follow-up controls: the dialog that lists the follow-up groups of a project with
// a tick per file, the compact list of one group, one file row, and the dialog that asks why a
// file could not move today. Ticks are recorded in TindakLanjutStore and every control follows
// its revision, so ticks made here or by colleagues show at once.

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QProperty>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include "models/grup_tl.h"
#include "models/proses_kpr.h"
#include "services/auth_service.h"
#include "widgets/kerangka_dialog.h"

class QVBoxLayout;

namespace lotwise {

class BilahProgres;
class DialogMotion;
class KolomCari;
class MunculAnak;
class TeksTema;
class Tombol;

// Opens a file (to update its stage): given by the screen that shows the controls.
using BukaFileKpr = std::function<void(const ProsesKpr &)>;

// Asks why the file could not be moved today: completes with the trimmed reason, or nothing
// when the user cancelled or dismissed the dialog.
QCoro::Task<std::optional<QString>> tanyaAlasan(QWidget *konteks, ProsesKpr file, GrupTL grup);

// Opens the follow-up dialog with the groups that hold files, in the given order; completes
// when it closes. Opening a file from it first closes the dialog, then calls `buka`.
QCoro::Task<void> bukaTindakLanjut(QWidget *konteks, QList<KelompokTL> kelompok, BukaFileKpr buka, UserSession sesi);

// One file of a group: the customer (and bank), the description, today's tick with its reason
// and author, "Buka" and the tick box. Follows the notes' revision by itself.
class BarisUnitTL : public QWidget {
    Q_OBJECT

public:
    BarisUnitTL(UserSession sesi, ProsesKpr file, GrupTL grup, BukaFileKpr buka, QWidget *parent = nullptr);

    const ProsesKpr &file() const { return _file; }
    bool dicek() const { return _dicek; }
    // The texts shown: the customer line, the description and the tick line ("" when open).
    QString teksNama() const;
    QString teksKeterangan() const;
    QString teksCentang() const;
    Tombol *tombolBuka() const { return _buka; }
    QWidget *kotakCentang() const { return _kotak; }
    // As pressing the tick box: asks for a reason and records the tick, or takes today's tick
    // back at once.
    QCoro::Task<void> tekanCentang();

private:
    void _segarkan(bool animasi);

    UserSession _sesi;
    ProsesKpr _file;
    GrupTL _grup;
    BukaFileKpr _bukaFile;
    bool _dicek = false;
    bool _bertanya = false;
    TeksTema *_nama = nullptr;
    TeksTema *_ket = nullptr;
    TeksTema *_alasan = nullptr;
    MunculAnak *_barisAlasan = nullptr;
    Tombol *_buka = nullptr;
    QWidget *_kotak = nullptr;
    QPropertyNotifier _pantau;
};

// The compact list of one group on a shaded panel: the files open today first, then the ticked
// ones, at most four rows; "Lihat semua <n> unit" opens the follow-up dialog with this group
// alone when there are more.
class DaftarUnitTL : public QWidget {
    Q_OBJECT

public:
    DaftarUnitTL(UserSession sesi, QList<ProsesKpr> file, GrupTL grup, BukaFileKpr buka, QWidget *parent = nullptr);

    // The rows shown, in order.
    QList<BarisUnitTL *> baris() const;
    Tombol *tombolLihatSemua() const { return _lihatSemua; }

private:
    void _susun();

    UserSession _sesi;
    QList<ProsesKpr> _file;
    GrupTL _grup;
    BukaFileKpr _bukaFile;
    QWidget *_panel = nullptr;
    QVBoxLayout *_lapis = nullptr;
    QList<QPointer<BarisUnitTL>> _baris;
    QList<QWidget *> _garis;
    Tombol *_lihatSemua = nullptr;
    QPropertyNotifier _pantau;
};

// The follow-up dialog's content: progress of the day, the search above six files, the groups
// with their rows, and the footer.
class DialogTindakLanjut : public KerangkaDialog {
    Q_OBJECT

public:
    DialogTindakLanjut(UserSession sesi, QList<KelompokTL> kelompok, BukaFileKpr buka, QPointer<DialogMotion> dialog,
                       QWidget *parent = nullptr);

    BilahProgres *bilah() const { return _bilah; }
    QString teksKemajuan() const;
    KolomCari *kolomCari() const { return _cari; } // null up to six files
    void setCari(const QString &teks);
    // The group headers shown (none with a single group) and the rows that match the search.
    QStringList kepala() const;
    QList<BarisUnitTL *> barisTampil() const;
    Tombol *tombolSelesai() const { return _selesai; }

private:
    struct Grup {
        GrupTL grup;
        QList<ProsesKpr> file;
        TeksTema *kepala = nullptr;
        QList<BarisUnitTL *> baris;
        QList<QWidget *> garis; // the line above each row
    };
    void _segarkan();
    void _saring();

    UserSession _sesi;
    QList<Grup> _grup;
    QStringList _kata;
    BilahProgres *_bilah = nullptr;
    TeksTema *_kemajuan = nullptr;
    KolomCari *_cari = nullptr;
    Tombol *_selesai = nullptr;
    QPropertyNotifier _pantau;
};

} // namespace lotwise
