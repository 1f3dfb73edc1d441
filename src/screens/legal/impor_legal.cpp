/*
 * Saves a spreadsheet template of the legal papers and imports a filled-in one in two dialogs
 * shown one after the other. The import picks a file, reads it while the first dialog shows
 * progress, and hands the checked result to the preview dialog, which sends the changes in
 * batches. Reader, progress dialog and import coroutine share one progress object, whose cancel
 * flag must be read before the progress dialog is closed. Nearly every step waits in a coroutine,
 * during which the page or dialog may be destroyed, so guarded pointers are tested after a wait
 * before widgets are touched.
 */
#include "screens/legal/impor_legal.h"

#include <QFile>
#include <QFileDialog>
#include <QFutureInterface>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <QCoroFuture>

#include <exception>

#include "services/galat.h"
#include "theme.h"
#include "utils/format.h"
#include "utils/json.h"
#include "utils/platform.h"
#include "widgets/kontrol.h"
#include "widgets/lapisan_muat.h"
#include "widgets/motion.h"
#include "widgets/pickers.h"
#include "widgets/pratinjau_pdf.h"
#include "widgets/snack.h"

namespace lotwise {

namespace {

constexpr int kUkuranBatch = 50;
// A batch's detail text names at most this many blocks and then ends in an ellipsis.
constexpr int kBlokDetail = 6;

// A transparent container, so the surface behind it shows through. With a null parent the caller
// must hand it on, as the footers do through setKaki.
QWidget *wadah(QWidget *parent)
{
    auto *w = new QWidget(parent);
    w->setAttribute(Qt::WA_TranslucentBackground);
    return w;
}

// The margins are zeroed because a Qt layout otherwise takes the style's default ones, which would
// indent each nested container further.
QVBoxLayout *tumpuk(QWidget *w, int jarak = 0)
{
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(jarak);
    return v;
}

// A small box in the subtle fill: its contents laid out by the caller.
class KotakLembut final : public QWidget {
public:
    explicit KotakLembut(QWidget *parent)
        : QWidget(parent)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // The fill is looked up at each paint and not stored, so a repaint after a theme change
        // uses the new colour.
        p.setBrush(Tok::aktif().isian);
        p.drawRoundedRect(QRectF(rect()), 12, 12);
    }
};

// One count tile: the label in the muted colour above the number in bold.
QWidget *ubin(QWidget *parent, const QString &kunci, const QString &label, qint64 angka, WarnaTema warna)
{
    auto *kotak = new KotakLembut(parent);
    // The key ends both object names: "ubah" gives "impor.ubin.ubah" for the tile and
    // "impor.angka.ubah" for its number.
    kotak->setObjectName(u"impor.ubin." + kunci);
    auto *v = new QVBoxLayout(kotak);
    v->setContentsMargins(14, 10, 14, 12);
    v->setSpacing(2);
    v->addWidget(new TeksTema(label, GayaTeksTema::dengan(12.5, 500, &Tok::teksRedup), kotak));
    auto *n = new TeksTema(ribuan(angka), GayaTeksTema::dengan(20, 700, warna), kotak);
    n->setObjectName(u"impor.angka." + kunci);
    v->addWidget(n);
    return kotak;
}

// Makes a dialog awaitable without a nested event loop: its signals finish a future that the
// coroutine waits on. Gives the dialog's result code.
QCoro::Task<int> tungguDialog(QDialog *dialog)
{
    QFutureInterface<void> janji;
    janji.reportStarted();
    QFuture<void> selesai = janji.future();
    // This starting value stands when the dialog is destroyed before it reports a result, so that
    // case reads as a cancel.
    auto hasil = std::make_shared<int>(QDialog::Rejected);
    // Context object of both connections. It lives in the coroutine frame, so the connections are
    // dropped when the coroutine ends.
    auto penjaga = std::make_unique<QObject>();
    // Both signals can arrive for one dialog; the check lets only the first finish the future.
    // Copies of the interface share one state, so either lambda's copy will do.
    auto akhiri = [janji]() mutable {
        if (!janji.isFinished())
            janji.reportFinished();
    };
    QObject::connect(dialog, &QDialog::finished, penjaga.get(), [hasil, akhiri](int r) mutable {
        *hasil = r;
        akhiri();
    });
    QObject::connect(dialog, &QObject::destroyed, penjaga.get(), [akhiri]() mutable { akhiri(); });
    // Opened only after the signals are connected, so that a result cannot be missed. open()
    // returns at once, unlike exec().
    dialog->open();
    co_await selesai;
    co_return *hasil;
}

// The picker used while no replacement is set. Gives no path when the dialog is cancelled,
// destroyed with its parent, or accepted without a file.
QCoro::Task<std::optional<QString>> pilihBawaan(QWidget *induk, legal::PermintaanBuka m)
{
    QPointer<QFileDialog> dialog = new QFileDialog(induk);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    // With "Excel" and "xlsx" the filter reads "Excel (*.xlsx)".
    dialog->setNameFilter(m.labelJenis + QStringLiteral(" (*.") + m.ekstensi + u')');
    const int hasil = co_await tungguDialog(dialog);
    // The parent owns the dialog and may have deleted it during the wait; the guarded pointer is
    // then null and there is nothing left to read or delete.
    if (!dialog)
        co_return std::nullopt;
    const QStringList pilihan = dialog->selectedFiles();
    dialog->deleteLater();
    if (hasil != QDialog::Accepted || pilihan.isEmpty() || pilihan.first().isEmpty())
        co_return std::nullopt;
    co_return pilihan.first();
}

// The one stored replacement, empty at the start. It is returned by reference so that
// setPemilihBuka can write to it; an empty one makes bukaImporLegal use pilihBawaan.
legal::PemilihBuka &pemilih()
{
    static legal::PemilihBuka f;
    return f;
}

// The client is taken as a shared pointer by value, so the coroutine frame keeps it alive until
// the reply, even if the dialog goes away first.
QCoro::Task<BookingResult> simpanBawaan(std::shared_ptr<KaveraApi> api, FormBody body, QString detail)
{
    QCoro::Task<BookingResult> t = api->simpanBerkas(std::move(body), std::move(detail));
    co_return co_await std::move(t);
}

// Bridges the button's plain callback to the coroutine. The callback drops the returned task,
// which is fine because a QCoro task starts at once and runs on without its handle.
QCoro::Task<void> simpanDari(QPointer<DialogImporLegal> d)
{
    if (!d)
        co_return;
    QCoro::Task<void> t = d->simpan();
    co_await std::move(t);
}

// Turns a caught exception into text for the user by rethrowing it and sorting by type. The three
// listed types carry their own message; the rest go through pesanGalat.
QString teksGagal(std::exception_ptr e)
{
    try {
        std::rethrow_exception(e);
    } catch (const XlsxTidakTerbaca &x) {
        return x.pesan;
    } catch (const FormatSalah &x) {
        return x.pesan;
    } catch (const pratinjau_pdf::GagalSimpan &x) {
        return x.pesan;
    } catch (...) {
        return pesanGalat(std::current_exception());
    }
}

} // namespace

namespace legal {

QString namaTemplate(const QString &namaProyek, const QDate &hari)
{
    QString nama = u"Legalitas " + judulKapital(namaProyek) + u' ' + hari.toString(QStringLiteral("dd-MM-yyyy"));
    // The filter runs over the whole name, and the date is written with hyphens so it passes
    // intact. A project titled "Bukit A/B" on 5 March 2024 gives "Legalitas Bukit AB 05-03-2024";
    // the extension is passed separately.
    static const QString kLarang = QStringLiteral("\\/:*?\"<>|");
    nama.removeIf([](QChar c) { return kLarang.contains(c); });
    return nama;
}

QString namaBerkas(const QString &path)
{
    // lastIndexOf gives -1 when a separator is absent, so a bare name starts at 0 and is kept
    // whole. In "C:\data\a.xlsx" the last separator is at 7, and the name starts at 8.
    const qsizetype i = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return path.mid(i + 1);
}

void setPemilihBuka(PemilihBuka p)
{
    pemilih() = std::move(p);
}

QList<BatchLegal> batchImpor(const QList<PerubahanLegal> &perubahan, const QString &prjId)
{
    // A QHash has no stable order, so this list remembers the order in which the types first
    // appear. The groups hold pointers into the caller's list, which must stay unchanged until the
    // batches are built.
    QList<QString> urutan;
    QHash<QString, QList<const PerubahanLegal *>> grup;
    for (const PerubahanLegal &p : perubahan) {
        if (!grup.contains(p.jenis.id))
            urutan.append(p.jenis.id);
        grup[p.jenis.id].append(&p);
    }
    QList<BatchLegal> hasil;
    for (const QString &id : urutan) {
        const QList<const PerubahanLegal *> &daftar = grup[id];
        // Cuts a group into runs of at most kUkuranBatch: 120 changes start runs at 0, 50 and 100,
        // with 50, 50 and 20 items.
        for (qsizetype awal = 0; awal < daftar.size(); awal += kUkuranBatch) {
            const qsizetype n = std::min<qsizetype>(kUkuranBatch, daftar.size() - awal);
            QList<FormBody> item;
            QStringList blok;
            for (qsizetype i = 0; i < n; ++i) {
                const PerubahanLegal &p = *daftar.at(awal + i);
                item.append(p.item);
                if (i < kBlokDetail)
                    blok.append(p.berkas.blok());
            }
            // The changes of a group share the type id, so the first one's type stands for the
            // whole batch.
            const JenisDokumen &jenis = daftar.front()->jenis;
            BatchLegal b;
            b.jenis = jenis;
            b.jumlah = int(n);
            b.body = bodyUpdateBerkas(item, id, prjId);
            // The count and the ellipsis refer to this batch, not to the whole group: 8 changes
            // list six blocks and then ", …", while exactly 6 list all without it.
            b.detail = u"Impor Excel " + jenis.label() + u": " + QString::number(n) + u" unit (" +
                       blok.join(QStringLiteral(", ")) + (n > kBlokDetail ? QStringLiteral(", …") : QString()) + u')';
            hasil.append(b);
        }
    }
    return hasil;
}

QCoro::Task<void> unduhTemplateLegal(QWidget *konteks, QList<JenisDokumen> jenis, QString namaProyek,
                                     QList<UnitBerkas> unit)
{
    QPointer<QWidget> hidup(konteks);
    std::optional<QString> path;
    std::optional<QString> gagal;
    // Building the workbook and saving it share one try, so a failure of either ends up in the
    // same message below.
    try {
        const QByteArray isi = templateLegal(jenis, unit);
        QCoro::Task<std::optional<QString>> t =
            pratinjau_pdf::simpanBerkasSebagai(konteks, isi, namaTemplate(namaProyek, QDate::currentDate()),
                                               QStringLiteral("xlsx"), QStringLiteral("Excel"));
        path = co_await std::move(t);
    } catch (...) {
        gagal = teksGagal(std::current_exception());
    }
    // The page may have closed while the save dialog was open; success and failure are then both
    // left unreported, as there is nowhere to show them.
    if (!hidup)
        co_return;
    if (gagal) {
        snack::tampil(hidup, u"Gagal menyimpan templat: " + *gagal, snack::Jenis::galat);
        co_return;
    }
    // No path and no failure means that nothing was saved, so the method ends without a message.
    if (path)
        pratinjau_pdf::kabarPdfTersimpan(hidup, *path, QStringLiteral("Templat Excel"));
}

QCoro::Task<bool> bukaImporLegal(QWidget *konteks, std::shared_ptr<KaveraApi> api, QList<JenisDokumen> jenis,
                                 QString proyekId, QList<UnitBerkas> unit)
{
    QPointer<QWidget> hidup(konteks);
    // A copy kept in this frame, so that replacing the picker during the wait does not destroy the
    // function whose coroutine is still running.
    PemilihBuka f = pemilih() ? pemilih() : PemilihBuka(&pilihBawaan);
    QCoro::Task<std::optional<QString>> tanya =
        f(konteks, PermintaanBuka{QStringLiteral("Excel"), QStringLiteral("xlsx")});
    const std::optional<QString> path = co_await std::move(tanya);
    if (!hidup || !path || path->isEmpty())
        co_return false;

    // A large workbook is read on a worker while a progress line shows; closing that line (or
    // the page) stops the read.
    const QString nama = namaBerkas(*path);
    // Shared ownership, because the reader, the progress dialog and this coroutine can each
    // outlive the others.
    const auto kemajuan = std::make_shared<KemajuanImpor>();
    QCoro::Task<HasilImporLegal> kerja = imporLegalLatar(*path, jenis, unit, kemajuan);
    // Filled in when the dialog is built, so this coroutine can close it later. The inner guarded
    // pointer turns null if the dialog has gone by then.
    const auto lapisBaca = std::make_shared<QPointer<DialogMotion>>();
    std::function<QWidget *(DialogMotion &)> bangun = [hidup, nama, kemajuan, lapisBaca](DialogMotion &d) -> QWidget * {
        QPointer<DialogMotion> dp(&d);
        *lapisBaca = dp;
        auto *kartu = new DialogBacaImpor(nama, kemajuan, dp, &d);
        // A dialog inside the page is deleted with it by Qt's parent ownership; one outside it
        // needs this connection to close along with the page.
        if (hidup && !hidup->isAncestorOf(&d))
            QObject::connect(hidup, &QObject::destroyed, kartu, [dp] {
                if (dp)
                    dp->tutup();
            });
        return kartu;
    };
    // Started but not awaited yet, so the dialog is up while the read is awaited first.
    QCoro::Task<std::optional<QVariant>> baca = tampilDialog(hidup, std::move(bangun), false);

    std::optional<HasilImporLegal> hasil;
    std::optional<QString> gagal;
    bool dibatalkan = false;
    try {
        hasil = co_await std::move(kerja);
    } catch (const ImporDibatalkan &) {
        dibatalkan = true;
    } catch (...) {
        gagal = teksGagal(std::current_exception());
    }
    // The flag counts even if the read completed just before the cancel. It must be read before
    // the dialog is closed below, because the dialog's destructor also raises it and a finished
    // read would then look cancelled.
    dibatalkan = dibatalkan || kemajuan->batal;
    if (!dibatalkan && *lapisBaca)
        (*lapisBaca)->tutup();
    // Waits until the progress dialog has ended, so that the preview or an error message does not
    // appear on top of it.
    co_await std::move(baca);
    if (!hidup || dibatalkan)
        co_return false;
    if (gagal) {
        snack::tampil(hidup, u"File tidak bisa dibaca: " + *gagal, snack::Jenis::galat);
        co_return false;
    }
    // The result is set here: the paths that leave it empty, a cancel or a failure, have returned
    // above.
    QCoro::Task<bool> t = DialogImporLegal::buka(hidup, api, proyekId, std::move(*hasil), nama);
    co_return co_await std::move(t);
}

} // namespace legal

// ---------------------------------------------------------------------------------------------
// DialogBacaImpor

DialogBacaImpor::DialogBacaImpor(QString namaFile, std::shared_ptr<KemajuanImpor> kemajuan,
                                 QPointer<DialogMotion> dialog, QWidget *parent)
    : KerangkaDialog(QStringLiteral("Membaca File Excel"), namaFile, nullptr, std::move(dialog), parent)
    , _kemajuan(std::move(kemajuan))
{
    setObjectName(QStringLiteral("dialogBacaImpor"));
    setLebarMaks(460);
    QPointer<DialogBacaImpor> hidup(this);
    // Replaces the close button's action, so that it raises the cancel flag at once and does not
    // wait for the dialog's destruction.
    if (tombolTutup())
        tombolTutup()->setAksi([hidup] {
            if (hidup)
                hidup->batal();
        });

    auto *isi = wadah(bungkusIsi());
    auto *h = new QHBoxLayout(isi);
    h->setContentsMargins(0, 4, 0, 4);
    h->setSpacing(12);
    h->addWidget(new IndikatorPutar(22, 2.5, isi), 0, Qt::AlignVCenter);
    _teks = new TeksTema(QString(), GayaTeksTema::dengan(13.5, 500, &Tok::teksSekunder), isi);
    _teks->setObjectName(QStringLiteral("impor.kemajuan"));
    h->addWidget(_teks, 1, Qt::AlignVCenter);
    setIsi(isi);

    auto *kaki = wadah(nullptr);
    auto *hk = new QHBoxLayout(kaki);
    hk->setContentsMargins(0, 0, 0, 0);
    hk->addStretch(1);
    _batal = new Tombol(
        QStringLiteral("Batal"),
        [hidup] {
            if (hidup)
                hidup->batal();
        },
        kaki, GayaTombol::garis());
    _batal->setObjectName(QStringLiteral("impor.bacaBatal"));
    hk->addWidget(_batal);
    setKaki(kaki);

    // The line polls the shared progress object on a timer, so the reader needs no reference to
    // this widget.
    _jeda.setInterval(kJedaMs);
    connect(&_jeda, &QTimer::timeout, this, [this] { _perbarui(); });
    _jeda.start();
    // Fills the label now; otherwise it would stay empty until the first tick.
    _perbarui();
}

DialogBacaImpor::~DialogBacaImpor()
{
    // Closed in any way: the worker stops at its next row.
    if (_kemajuan)
        _kemajuan->batal = true;
}

// Raises the flag before closing, so bukaImporLegal sees a cancel whichever of the read and the
// dialog ends first.
void DialogBacaImpor::batal()
{
    _kemajuan->batal = true;
    _jeda.stop();
    if (dialog())
        dialog()->tutup();
}

void DialogBacaImpor::_perbarui()
{
    const QString t = teksKemajuanImpor(*_kemajuan);
    // The text is set only when it differs, which spares the label an update on ticks without
    // progress.
    if (t != _teks->teks())
        _teks->setTeks(t);
}

// ---------------------------------------------------------------------------------------------
// DialogImporLegal

DialogImporLegal::SimpanBatch &DialogImporLegal::simpanBatch()
{
    // One function for the whole process: assigning through the returned reference changes the
    // save of all dialogs, including those already open, from their next batch on.
    static SimpanBatch f = simpanBawaan;
    return f;
}

DialogImporLegal::DialogImporLegal(std::shared_ptr<KaveraApi> api, QString prjId, HasilImporLegal hasil,
                                   QString namaFile, QPointer<DialogMotion> dialog, QWidget *parent)
    : KerangkaDialog(QStringLiteral("Impor Legalitas dari Excel"), namaFile, nullptr, std::move(dialog), parent)
    , _api(std::move(api))
    , _prjId(std::move(prjId))
    , _hasil(std::move(hasil))
{
    setObjectName(QStringLiteral("dialogImporLegal"));
    setLebarMaks(kLebar);
    // Keeps 80 pixels of the host's height free, within 380 to 900: a height of 700 allows 620,
    // 1000 is capped at 900, and 400 is raised to 380.
    if (const QWidget *j = this->dialog() ? static_cast<const QWidget *>(this->dialog().data()) : nullptr)
        setMaximumHeight(std::clamp(j->height() - 80, 380, 900));
    // The file's name on one line, cut with an ellipsis.
    if (auto *sub = findChild<TeksTema *>(QStringLiteral("kerangka.subjudul"))) {
        GayaTeksTema g = sub->gaya();
        g.barisMaks = 1;
        sub->setGaya(g);
    }
    QPointer<DialogImporLegal> hidup(this);
    if (tombolTutup())
        tombolTutup()->setAksi([hidup] {
            if (hidup)
                hidup->tutup();
        });
    _bangun();
}

QCoro::Task<bool> DialogImporLegal::buka(QWidget *konteks, std::shared_ptr<KaveraApi> api, QString prjId,
                                         HasilImporLegal hasil, QString namaFile)
{
    std::function<QWidget *(DialogMotion &)> bangun = [=](DialogMotion &d) -> QWidget * {
        QPointer<DialogMotion> dp(&d);
        auto *f = new DialogImporLegal(api, prjId, hasil, namaFile, dp, &d);
        // The dialog closes with its page.
        if (konteks && !konteks->isAncestorOf(&d))
            QObject::connect(konteks, &QObject::destroyed, f, [dp] {
                if (dp)
                    dp->tutup();
            });
        return f;
    };
    QCoro::Task<std::optional<QVariant>> t = tampilDialog(konteks, std::move(bangun), false);
    const std::optional<QVariant> jawab = co_await std::move(t);
    // A close without a value, as when the page is destroyed, counts as false.
    co_return jawab && jawab->toBool();
}

// Builds the contents once from the result. Only the footer changes later, through _perbarui.
void DialogImporLegal::_bangun()
{
    // Decided once, so the tile columns and the footer's layout do not follow a later change of
    // width.
    const bool sempit = Layar::sempit(this);
    auto *isi = wadah(bungkusIsi());
    auto *v = tumpuk(isi, 14);

    // The three counts.
    auto *ubinWadah = wadah(isi);
    auto *grid = new QGridLayout(ubinWadah);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(10);
    const int kolom = sempit ? 2 : 3;
    const QList<QWidget *> ubinList{
        ubin(ubinWadah, QStringLiteral("ubah"), QStringLiteral("Akan diubah"), _hasil.perubahan.size(), &Tok::aksen),
        ubin(ubinWadah, QStringLiteral("sama"), QStringLiteral("Sama (dilewati)"), _hasil.sama, &Tok::teksSekunder),
        ubin(ubinWadah, QStringLiteral("masalah"), QStringLiteral("Bermasalah"), _hasil.masalah.size(),
             _hasil.masalah.isEmpty() ? &Tok::teksSekunder : &Tok::bahaya)};
    // Fills row by row: with two columns the third tile, index 2, lands in row 1, column 0.
    for (int i = 0; i < ubinList.size(); ++i)
        grid->addWidget(ubinList[i], i / kolom, i % kolom);
    for (int c = 0; c < kolom; ++c)
        grid->setColumnStretch(c, 1);
    v->addWidget(ubinWadah);

    if (!_hasil.diabaikan.isEmpty()) {
        auto *t = new TeksTema(u"Sheet diabaikan (namanya bukan jenis dokumen proyek ini): " +
                                   _hasil.diabaikan.join(QStringLiteral(", ")) + u'.',
                               GayaTeksTema::dengan(13, 500, &Tok::peringatan, 0), isi);
        t->setObjectName(QStringLiteral("impor.diabaikan"));
        v->addWidget(t);
    }

    if (!_hasil.masalah.isEmpty()) {
        auto *blok = wadah(isi);
        blok->setObjectName(QStringLiteral("impor.masalah"));
        auto *vm = tumpuk(blok, 4);
        vm->addWidget(new TeksTema(QStringLiteral("Baris bermasalah (tidak disimpan)"),
                                   GayaTeksTema::dengan(14, 700, &Tok::bahaya), blok));
        // Caps the number of widgets for a badly broken workbook: 130 problem rows give 100 lines
        // and "… dan 30 lainnya".
        const qsizetype n = std::min<qsizetype>(kBarisMasalahMaks, _hasil.masalah.size());
        for (qsizetype i = 0; i < n; ++i)
            vm->addWidget(new TeksTema(u"• " + _hasil.masalah.at(i).teks(),
                                       GayaTeksTema::dengan(13, 400, &Tok::bahaya, 0), blok));
        if (_hasil.masalah.size() > kBarisMasalahMaks)
            vm->addWidget(
                new TeksTema(u"… dan " + QString::number(_hasil.masalah.size() - kBarisMasalahMaks) + u" lainnya",
                             GayaTeksTema::dengan(13, 400, &Tok::bahaya, 0), blok));
        v->addWidget(blok);
    }

    // Needs both lists empty: with problem rows present, the statement that the workbook equals
    // the stored data could not be made.
    if (_hasil.perubahan.isEmpty() && _hasil.masalah.isEmpty()) {
        auto *t = new TeksTema(QStringLiteral("Tidak ada perubahan: isi Excel sama dengan data di Kavera."),
                               GayaTeksTema::dengan(13.5, 400, &Tok::teksSekunder, 0), isi);
        t->setObjectName(QStringLiteral("impor.kosong"));
        v->addWidget(t);
    }

    // The changes by type.
    QList<QString> urutan;
    // Grouped by label here but by type id in batchImpor, so types with equal labels would share
    // one heading and still be sent in separate requests. The pointers refer to _hasil and are
    // used only within this method.
    QHash<QString, QList<const PerubahanLegal *>> grup;
    for (const PerubahanLegal &p : std::as_const(_hasil.perubahan)) {
        const QString label = p.jenis.label();
        if (!grup.contains(label))
            urutan.append(label);
        grup[label].append(&p);
    }
    for (const QString &label : urutan) {
        const QList<const PerubahanLegal *> &daftar = grup[label];
        auto *judul = new TeksTema(label + u" · " + ribuan(daftar.size()) + u" unit",
                                   GayaTeksTema::dengan(14, 700, &Tok::teks), isi);
        judul->setObjectName(QStringLiteral("impor.grup"));
        v->addWidget(judul);
        auto *kotak = new KotakLembut(isi);
        auto *vk = new QVBoxLayout(kotak);
        vk->setContentsMargins(14, 4, 14, 4);
        vk->setSpacing(0);
        for (qsizetype i = 0; i < daftar.size(); ++i) {
            const PerubahanLegal &p = *daftar.at(i);
            auto *entri = wadah(kotak);
            auto *ve = tumpuk(entri, 2);
            ve->setContentsMargins(0, 10, 0, 10);
            const QString konsumen = p.berkas.konsumen();
            ve->addWidget(
                new TeksTema(p.berkas.blok() + (konsumen.isEmpty() ? QString() : u"  ·  " + judulKapital(konsumen)),
                             GayaTeksTema::dengan(13.5, 600, &Tok::teks), entri));
            for (const QString &r : p.rincian)
                ve->addWidget(new TeksTema(r, GayaTeksTema::dengan(12.5, 400, &Tok::teksSekunder, 0), entri));
            vk->addWidget(entri);
            // A divider goes only between entries, not after the last one.
            if (i + 1 < daftar.size())
                vk->addWidget(new GarisTipis(kotak));
        }
        v->addWidget(kotak);
    }
    setIsi(isi);

    // The footer.
    auto *kaki = wadah(nullptr);
    auto *vk = tumpuk(kaki, 10);
    _teksGalat = new TeksTema(QString(), GayaTeksTema::dengan(12.5, 500, &Tok::bahaya, 0), kaki);
    _teksGalat->setObjectName(QStringLiteral("impor.galat"));
    vk->addWidget(_teksGalat);
    QPointer<DialogImporLegal> hidup(this);
    _batal = new Tombol(
        QStringLiteral("Batal"),
        [hidup] {
            if (hidup)
                hidup->tutup();
        },
        kaki, GayaTombol::garis());
    _batal->setObjectName(QStringLiteral("impor.batal"));
    // Created without a label; the _perbarui call at the end sets it from the state.
    _simpan = new Tombol(
        QString(), [hidup] { simpanDari(hidup); }, kaki, GayaTombol::bawaan(), QStringLiteral("cloud_upload"));
    _simpan->setObjectName(QStringLiteral("impor.simpan"));
    auto *h = new QHBoxLayout;
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(10);
    // In a wide layout the spacer pushes both buttons to the right at their own size. In a narrow
    // one they share the full width 2 to 3.
    if (!sempit)
        h->addStretch(1);
    h->addWidget(_batal, sempit ? 2 : 0);
    h->addWidget(_simpan, sempit ? 3 : 0);
    vk->addLayout(h);
    setKaki(kaki);
    _perbarui();
}

// Derives the whole footer from _menyimpan, _tersimpan and _galat, so it has to be called after
// any of them changes. It needs the footer's widgets to exist.
void DialogImporLegal::_perbarui()
{
    const QString total = ribuan(_hasil.perubahan.size());
    _teksGalat->setTeks(_galat.value_or(QString()));
    _teksGalat->setVisible(_galat.has_value());
    // Once a batch is stored, closing no longer discards the import, so the button stops offering
    // a cancel.
    _batal->setLabel(_tersimpan > 0 ? QStringLiteral("Tutup") : QStringLiteral("Batal"));
    _batal->setEnabled(!_menyimpan);
    _simpan->setSibuk(_menyimpan);
    // With 50 of 120 changes stored, the label reads "Menyimpan 50/120…".
    _simpan->setLabel(_menyimpan ? QString(u"Menyimpan " + ribuan(_tersimpan) + u'/' + total + u"…")
                                 : QString(u"Simpan " + total + u" Perubahan"));
    // Stays disabled after a partial save: simpan builds its batches from the full list, so a
    // second run would send the stored changes again.
    _simpan->setEnabled(!_menyimpan && !_hasil.perubahan.isEmpty() && _tersimpan == 0);
    if (tombolTutup())
        tombolTutup()->setEnabled(!_menyimpan);
    tataUlang();
}

// Ignored while a batch is on its way. After a stop partway it still answers true, since the
// screen has to reload what was stored.
void DialogImporLegal::tutup()
{
    if (_menyimpan || !dialog())
        return;
    dialog()->tutup(QVariant(_tersimpan > 0));
}

QCoro::Task<void> DialogImporLegal::simpan()
{
    // Repeats the button's conditions, because simpan is public and can be called without the
    // button.
    if (_menyimpan || _tersimpan > 0 || _hasil.perubahan.isEmpty() || !dialog())
        co_return;
    QPointer<DialogImporLegal> hidup(this);
    _menyimpan = true;
    _galat.reset();
    _tersimpan = 0;
    _perbarui();
    emit berubah();

    const int total = int(_hasil.perubahan.size());
    // Batches and client are locals of the coroutine, so the loop does not depend on members of a
    // dialog that may be destroyed during a wait.
    const QList<legal::BatchLegal> batch = legal::batchImpor(_hasil.perubahan, _prjId);
    const std::shared_ptr<KaveraApi> api = _api;
    for (const legal::BatchLegal &b : batch) {
        QCoro::Task<BookingResult> t = simpanBatch()(api, b.body, b.detail);
        const BookingResult r = co_await std::move(t);
        // The guarded pointer is tested first, since dialog() may be called only on a living
        // object. Leaving here sends no further batches, while those already sent stay stored.
        if (!hidup || !dialog() || dialog()->menutup())
            co_return;
        // Batches before the refused one remain stored. If the second of 50, 50 and 20 is refused,
        // the text says 50 of 120 were saved; the dialog stays open to show it.
        if (!r.ok) {
            _menyimpan = false;
            _galat = u"Berhenti setelah " + QString::number(_tersimpan) + u" dari " + QString::number(total) +
                     u" perubahan tersimpan: " + r.pesan;
            _perbarui();
            emit berubah();
            co_return;
        }
        // An accepted request counts with its full size, so progress moves in steps of up to 50.
        _tersimpan += b.jumlah;
        _perbarui();
        emit berubah();
    }
    // The window is fetched before the dialog is told to close, because the message is shown in it
    // afterwards.
    const QPointer<QWidget> jendela(window());
    _menyimpan = false;
    dialog()->tutup(QVariant(true));
    if (jendela)
        snack::tampil(jendela, QString::number(total) + u" perubahan legalitas dari Excel tersimpan di Kavera.");
}

} // namespace lotwise
