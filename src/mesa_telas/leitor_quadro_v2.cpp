#include "mesa_telas/leitor_quadro_v2.h"

#include "plataforma/bd/erro.h"

#include <QCryptographicHash>
#include <QPointer>

namespace mesalto::mesa_telas {

// Lives on the worker thread; its connection is made and used there only.
class TLeitorQuadroV2::TTrabalho : public QObject {
public:
    explicit TTrabalho(const bd::ParametrosConexao& p) : FParametros(p) {}
    ~TTrabalho() override = default;
    TLeitura ler(const QString& sql, const bd::Parametros& p) {
        TLeitura r;
        try {
            if (!FConexao || FConexao->perdida())
                FConexao = std::make_unique<bd::Conexao>(FParametros);
            r.Assinatura = AssinaturaDe(FConexao->executar(sql, p));
            r.Ok = true;
        } catch (const bd::ErroBD& e) {
            r.SemConexao = e.tipo() == bd::TipoErroBD::Conexao || (FConexao && FConexao->perdida());
            if (r.SemConexao)
                FConexao.reset();
        } catch (const std::exception&) {
        }
        return r;
    }
    // Closed on the worker thread, where it was made.
    void fechar() { FConexao.reset(); }

private:
    bd::ParametrosConexao FParametros;
    std::unique_ptr<bd::Conexao> FConexao;
};

TLeitorQuadroV2::TLeitorQuadroV2(const bd::ParametrosConexao& AParametros, QObject* APai) : QObject(APai) {
    FTrabalho = new TTrabalho(AParametros);
    FTrabalho->moveToThread(&FThread);
    connect(&FThread, &QThread::finished, FTrabalho, &QObject::deleteLater);
    FThread.start();
}

TLeitorQuadroV2::~TLeitorQuadroV2() {
    // A reading still out ends with its statement (bounded by the link's
    // time-outs); its answer is dropped.
    QMetaObject::invokeMethod(FTrabalho, [t = FTrabalho] { t->fechar(); }, Qt::QueuedConnection);
    FThread.quit();
    FThread.wait();
}

bool TLeitorQuadroV2::Ler(const QString& ASQL, const bd::Parametros& AParametros,
                          std::function<void(const TLeitura&)> AAoTerminar) {
    if (FLendo)
        return false;
    FLendo = true;
    QPointer<TLeitorQuadroV2> eu(this);
    QMetaObject::invokeMethod(
        FTrabalho,
        [t = FTrabalho, eu, ASQL, AParametros, AAoTerminar = std::move(AAoTerminar)] {
            const TLeitura r = t->ler(ASQL, AParametros);
            QMetaObject::invokeMethod(
                eu.data(),
                [eu, r, AAoTerminar] {
                    if (!eu)
                        return;
                    eu->FLendo = false;
                    AAoTerminar(r);
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    return true;
}

QByteArray TLeitorQuadroV2::AssinaturaDe(const bd::Resultado& r) {
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (int i = 0; i < r.linhas(); ++i)
        for (int c = 0; c < r.colunas(); ++c) {
            const QByteArrayView b = r.bruto(i, c);
            h.addData(r.ehNulo(i, c) ? QByteArrayView("\x01N") : b);
            h.addData(QByteArrayView("\x00", 1));
        }
    return h.result();
}

} // namespace mesalto::mesa_telas
