#pragma once

// The customer-documents dialog ("Berkas Konsumen"): the documents Kavera expects for one
// customer, unit and project, each with its tick of the paper document, its stored file (view,
// delete) and its upload (compressed first when the file is above the upload limit). Every
// change goes to Kavera at once. Also the image viewer used by it and by the compression dialog.
//
//   const bool berubah = co_await bukaBerkasKonsumen(this, cusId, prjId, session, propId);
//   if (berubah) _segarkan();

#include <QByteArray>
#include <QImage>
#include <QPointer>
#include <QSet>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "models/berkas_konsumen.h"
#include "services/auth_service.h"
#include "services/kavera_api.h"
#include "services/kompres_berkas.h"
#include "theme.h"
#include "widgets/kartu.h"

class QScrollArea;
class QVBoxLayout;

namespace lotwise {

class BatasUpload;
class DialogMotion;
class TeksTema;

// How the documents dialog reaches the world outside the window: the PDF preview and the
// native file-open dialog. An empty member takes the default; tests set their own.
struct OpsiBerkas {
    // Opens the preview of a PDF headed `judul`, offering `nama` as the name to save under.
    // Empty: pratinjau_pdf::pratinjauPdf.
    std::function<QCoro::Task<void>(QWidget *, QByteArray pdf, QString judul, QString nama)> bukaPdf;
    // Replaces QFileDialog::getOpenFileName(parent, judul, QString(), filter): the chosen path,
    // "" when nothing was chosen.
    std::function<QString(QWidget *, const QString &judul, const QString &filter)> pilihFile;
    // The PDF rasteriser of the compression (null: the QtPdf one).
    LayananRasterPdf *raster = nullptr;

    static OpsiBerkas &aktif();
};

namespace berkas_konsumen {

// The MIME type of a file the dialog accepts, from the lower-cased text after the last "." of
// the name's last path component: pdf, jpg/jpeg, png. Nothing for any other name.
std::optional<QString> mimeUntuk(const QString &namaFile);
// The last component of a path, cut at "/" and at "\".
QString namaDasar(const QString &path);
// A name fit to offer in a save dialog for a name that came from the server: its last path
// component without the characters no file name may hold (/ \ : * ? " < > | and control
// characters), trimmed of blanks and dots at its ends. When nothing is left it is "berkas". When
// it has no extension and the MIME type has a usual one, that extension is added.
QString namaSimpan(const QString &namaServer, const QString &mime = QString());
// The line under the title: customer (title case), block, transaction number and
// "<present>/<total> berkas" (when there are documents), the empty ones left out, joined by "  ·  ".
QString barisKepala(const BerkasKonsumen &berkas);
// The footer, naming the limit clamped to 1..5 (5 while it is not known yet).
QString teksKaki(std::optional<int> batasMb);
// Opens the PDF preview (OpsiBerkas::bukaPdf, else pratinjau_pdf::pratinjauPdf).
QCoro::Task<void> bukaPdf(QWidget *konteks, QByteArray pdf, QString judul, QString nama);
// Puts a dialog surface of tampilDialog back in the middle of its layer at its size hint (after
// its content changed).
void tataUlang(QWidget *isi);

} // namespace berkas_konsumen

// Opens the documents dialog of a customer's unit in a project. Completes with true when the
// user closed it with its close button after a change that Kavera accepted; false otherwise
// (also when it was closed by a click beside it or Escape).
QCoro::Task<bool> bukaBerkasKonsumen(QWidget *konteks, QString cusId, QString prjId, UserSession session,
                                     QString propId);

// Shows an image large in a dialog over the window of `konteks` (zoom with the wheel, pan by
// dragging, double-click to fit again); completes when it is closed.
QCoro::Task<void> lihatGambar(QWidget *konteks, QString judul, QByteArray bytes);

// The surface of the documents dialog (opened by bukaBerkasKonsumen).
class DialogBerkas : public Kartu {
    Q_OBJECT

public:
    DialogBerkas(DialogMotion &dialog, std::shared_ptr<KaveraApi> api, QString cusId, QString prjId, QString propId);

    const std::optional<BerkasKonsumen> &berkas() const { return _data; }
    const std::optional<QString> &galatMuat() const { return _galat; }
    std::optional<int> batasMb() const;
    const QSet<QString> &sibuk() const { return _sibuk; }
    bool berubah() const { return _berubah; }
    QString teksKepala() const;

    // The actions of a document's row, by its dok_id (each does nothing while the document is
    // busy or when it is not in the set shown).
    QCoro::Task<void> upload(QString dokId);
    QCoro::Task<void> centang(QString dokId, bool nilai);
    QCoro::Task<void> hapus(QString dokId);
    QCoro::Task<void> lihat(QString dokId);
    // Loads the document set again; the rows shown stay until it answers.
    QCoro::Task<void> segarkan();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The height is the size hint's, capped by the window: never the layout's height for a width.
    bool hasHeightForWidth() const override { return false; }

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *obj, QEvent *e) override;

private:
    using Simpan = std::function<QCoro::Task<BookingResult>()>;

    QCoro::Task<void> _bacaBatas();
    QCoro::Task<void> _jalankan(DokumenBerkas dok, Simpan simpan, QString sukses);
    void _kabar(const QString &teks, bool galat);
    void _gambar();
    void _tataUlang();
    bool _terbuka() const;
    std::optional<DokumenBerkas> _dokumen(const QString &dokId) const;
    int _tinggiMaks() const;
    int _pad() const;

    QPointer<DialogMotion> _dialog;
    std::shared_ptr<KaveraApi> _api;
    QString _cusId;
    QString _prjId;
    QString _propId;

    std::optional<BerkasKonsumen> _data;
    std::optional<QString> _galat;
    int _putaran = 0; // the latest load; older answers are dropped
    std::shared_ptr<BatasUpload> _batas;
    QSet<QString> _sibuk;
    bool _berubah = false;
    bool _dimulai = false;
    bool _tertutup = false;
    bool _sempit = false;

    TeksTema *_kepala = nullptr;
    TeksTema *_kaki = nullptr;
    QScrollArea *_gulir = nullptr;
    QWidget *_isi = nullptr;
    QVBoxLayout *_tata = nullptr;
    QList<QWidget *> _pinggir; // widgets whose side padding follows the window's width
};

// The surface of the image viewer (opened by lihatGambar).
class LihatGambar : public Kartu {
    Q_OBJECT

public:
    LihatGambar(DialogMotion &dialog, QString judul, QByteArray bytes);

    const QImage &gambar() const { return _gambar; }
    // Where the image is drawn now, in the viewer's coordinates.
    QRectF rectGambar() const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return false; }

private:
    QImage _gambar;
    QWidget *_kanvas = nullptr;
};

} // namespace lotwise
