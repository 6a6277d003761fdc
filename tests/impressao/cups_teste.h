#pragma once
#include "suporte/cups_teste.h"
