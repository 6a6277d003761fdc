// Mode derived for payment methods saved before modes, and the card/cheque rule.

#include "cadastro_financeiro/forma_pagamento.h"

#include <gtest/gtest.h>

using namespace mesalto::cadastro_financeiro;

TEST(FormaPagamento, ConverteModo) {
    struct Caso {
        const char* modo; bool tef; const char* tipo; const char* parc; const char* picpay; const char* qpay;
        const char* esperado; const char* modalidade; const char* subtipo;
    };
    const Caso casos[] = {
        {"", true, "credito", "LOJA", "", "", "Credito", "ParceladoLoja", ""},
        {"Nenhum", true, " Crédito ", "Parcelado Estabelecimento", "", "", "Credito", "ParceladoLoja", ""},
        {"nenhum", true, "CRÉDITO", "Parcelado Emissor", "", "", "Credito", "ParceladoAdministradora", ""},
        {"", true, "CREDITO", "À Vista", "", "", "Credito", "AVista", ""},
        {"", true, "Débito", "", "", "", "Debito", "", ""},
        {"", true, "pix", "", "", "", "Pix", "", ""},
        {"", false, "CREDITO", "", "", "", "Nenhum", "", ""},        // without TEF no card mode
        {"", false, "voucher", "", "Vale Refeição", "", "Voucher", "", "Refeicao"},
        {"", false, "", "", "alimentação", "VOUCHER X", "Voucher", "", "Alimentacao"},
        {"", false, "VOUCHER", "", "cultura", "", "Voucher", "", "Cultura"},
        {"", false, "VOUCHER", "", "auto", "", "Voucher", "", "Automotivo"},
        {"", false, "VOUCHER", "", "benefício", "", "Voucher", "", "Beneficio"},
        {"", false, "VOUCHER", "", "", "", "Voucher", "", "Generico"},
        {"Pix", true, "CREDITO", "", "", "", "Pix", "", ""},          // a set mode stays
    };
    for (const Caso& c : casos) {
        ModoFormaPagamento f;
        f.modo = QString::fromUtf8(c.modo);
        f.tef = c.tef;
        f.tef_tipo = QString::fromUtf8(c.tipo);
        f.tef_tipo_parcelamento = QString::fromUtf8(c.parc);
        f.tipo_picpay = QString::fromUtf8(c.picpay);
        f.quorvelpaytipo = QString::fromUtf8(c.qpay);
        ConverteModoForma_Pagamento(f);
        EXPECT_EQ(f.modo, QString::fromUtf8(c.esperado)) << c.tipo << "/" << c.parc;
        EXPECT_EQ(f.modalidade_credito_padrao, QString::fromUtf8(c.modalidade)) << c.tipo << "/" << c.parc;
        EXPECT_EQ(f.subtipo_voucher, QString::fromUtf8(c.subtipo)) << c.picpay;
    }
    ModoFormaPagamento p;
    p.tef_parcelas = 6;
    p.parcelas = 3;
    ConverteModoForma_Pagamento(p);
    EXPECT_EQ(p.parcelas_maximas, 6);
    p = {};
    p.parcelas = 3;
    ConverteModoForma_Pagamento(p);
    EXPECT_EQ(p.parcelas_maximas, 3);
}

TEST(FormaPagamento, CartaoEChequeSeExcluem) {
    EstadoCartaoCheque e;
    e.cartao = true;
    e.cheque = true; // stored inconsistently: the card wins
    AplicarRegraCartaoCheque(e);
    EXPECT_FALSE(e.cheque);
    EXPECT_FALSE(e.chequeHabilitado);
    EXPECT_TRUE(e.cartaoHabilitado);
    ClicarCartao(e, false);
    EXPECT_TRUE(e.chequeHabilitado);
    EXPECT_TRUE(e.contaReceberHabilitado);
    EstadoCartaoCheque ch;
    ch.cheque = true;
    AplicarRegraCartaoCheque(ch);
    EXPECT_FALSE(ch.cartaoHabilitado);
    EXPECT_TRUE(ch.chequeHabilitado);
}
