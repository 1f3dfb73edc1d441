#include "widgets/ubah_pembayaran.h"

#include "ikon.h"

namespace lotwise {

MenuUbahHapus::MenuUbahHapus(std::function<void()> ubah, std::function<void()> hapus, QWidget *parent)
    : QToolButton(parent)
    , _menu(new QMenu(this))
    , _ubah(std::move(ubah))
    , _hapus(std::move(hapus))
{
    _aksiUbah = _menu->addAction(ikon(QStringLiteral("edit"), &Tok::bahaya), QStringLiteral("Ubah data"));
    _aksiHapus = _menu->addAction(ikon(QStringLiteral("delete"), &Tok::bahaya), QStringLiteral("Hapus"));
    connect(_aksiUbah, &QAction::triggered, this, [this] {
        if (_ubah)
            _ubah();
    });
    connect(_aksiHapus, &QAction::triggered, this, [this] {
        if (_hapus)
            _hapus();
    });
    setIcon(ikon(QStringLiteral("more_vert")));
    setToolTip(QStringLiteral("Ubah / hapus pembayaran"));
    setMenu(_menu);
    setPopupMode(QToolButton::InstantPopup);
}

QCoro::Task<bool> bukaUbahPembayaran(QWidget *konteks, HasilBersama<QStringList> dipakai,
                                     HasilBersama<FormatKwt> format, QString judul, HasilBersama<RingkasTransaksi> muat,
                                     SimpanUbahan simpan)
{
    Q_UNUSED(konteks);
    Q_UNUSED(dipakai);
    Q_UNUSED(format);
    Q_UNUSED(judul);
    Q_UNUSED(muat);
    Q_UNUSED(simpan);
    co_return false;
}

QCoro::Task<bool> bukaHapusPembayaran(QWidget *konteks, HapusPembayaran hapus, QString judul,
                                      HasilBersama<RingkasTransaksi> muat)
{
    Q_UNUSED(konteks);
    Q_UNUSED(hapus);
    Q_UNUSED(judul);
    Q_UNUSED(muat);
    co_return false;
}

} // namespace lotwise
