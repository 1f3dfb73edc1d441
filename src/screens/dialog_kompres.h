#pragma once

// The compression dialog of a document upload: it shrinks the chosen file (kompresBerkas, on
// background workers) while it shows what it is doing, and hands the result back when the user
// presses "Upload".
//
//   std::optional<HasilKompres> h = co_await DialogKompres::buka(this, bytes, "foto.png", "image/png",
//                                                                targetKompres(5), "KTP Konsumen");

#include <QByteArray>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

#include "services/kompres_berkas.h"
#include "theme.h"
#include "widgets/kartu.h"

namespace lotwise {

class DialogMotion;
class TeksTema;
class Tombol;

// The dialog's surface; opened by buka() with no dismissal by a click beside it or Escape.
class DialogKompres : public Kartu {
    Q_OBJECT

public:
    enum class Keadaan { Berjalan, Gagal, Selesai };

    // Opens the dialog over the window of `konteks` and starts compressing at once. Completes with
    // the result when the user pressed "Upload", with nothing after "Batal" or "Tutup".
    // `raster` is the PDF rasteriser (the QtPdf one when null).
    static QCoro::Task<std::optional<HasilKompres>> buka(QWidget *konteks, QByteArray bytes, QString nama, QString mime,
                                                         qint64 target, QString namaDokumen,
                                                         LayananRasterPdf *raster = nullptr);

    DialogKompres(DialogMotion &dialog, QByteArray bytes, QString nama, QString mime, qint64 target,
                  QString namaDokumen, LayananRasterPdf *raster = nullptr);

    Keadaan keadaan() const;
    QString judul() const;
    // The status line while running ("Membaca PDF…", "Halaman 2 · percobaan ke-2 …").
    QString teksStatus() const;
    const std::optional<HasilKompres> &hasil() const { return _hasil; }
    const std::optional<QString> &galat() const { return _galat; }
    bool dibatalkan() const { return *_batal; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override;

protected:
    void showEvent(QShowEvent *e) override;

private:
    QCoro::Task<void> _mulai();
    QCoro::Task<void> _lihat();
    void _kemajuan(int halaman, int langkah);
    void _bangun();
    bool _terbuka() const;

    QPointer<DialogMotion> _dialog;
    QByteArray _bytes;
    QString _nama;
    QString _mime;
    qint64 _target;
    QString _namaDokumen;
    LayananRasterPdf *_raster;
    bool _pdf;

    std::optional<HasilKompres> _hasil;
    std::optional<QString> _galat;
    std::optional<int> _halaman; // pages of the last progress report (none before the first)
    int _langkah = 0;
    // Read by the running compression, which may outlive the dialog.
    std::shared_ptr<bool> _batal = std::make_shared<bool>(false);
    bool _dimulai = false;
    bool _tertutup = false;

    TeksTema *_status = nullptr;
};

} // namespace lotwise
