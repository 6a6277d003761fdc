#!/usr/bin/env bash
# QTest's own checks (QVERIFY, QCOMPARE, QTRY_*) report to a QTest run, and
# there is none under GoogleTest: a failing one returns from the test, which
# then passes. Waits go through QTest::qWaitFor under an ASSERT or EXPECT.
set -euo pipefail
raiz="$1"
if grep -rnE '\bQ(VERIFY|COMPARE|FAIL|TRY_[A-Z_]+|EXPECT_FAIL|SKIP)\b *\(' \
    --include='*.cpp' --include='*.h' "$raiz/tests" "$raiz/bench"; then
  echo "QTest checks above pass silently under GoogleTest: use ASSERT_TRUE(QTest::qWaitFor(...)) or EXPECT_*" >&2
  exit 1
fi
