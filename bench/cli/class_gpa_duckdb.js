#!/usr/bin/env node
// The pandas script's computation in DuckDB, through its npm package: read
// the export, turn grades into grade points, weighted mean per student.
//
//     NODE_PATH=BUILD_DIR/bench/cli/node/node_modules node class_gpa_duckdb.js grades.csv
"use strict";
const { DuckDBInstance } = require("@duckdb/node-api");

const sql = (path) => `
  COPY (
    WITH rows AS (
      SELECT 学号, 学分, 成绩, TRY_CAST(成绩 AS DOUBLE) AS score
      FROM read_csv('${path.replaceAll("'", "''")}', header = true,
                    types = {'学号': 'VARCHAR', '成绩': 'VARCHAR', '学分': 'DOUBLE'})
    ), points AS (
      SELECT 学号, 学分,
        CASE
          WHEN score >= 90 AND score < 100.0001 THEN 4.0
          WHEN score >= 85 AND score < 90 THEN 3.7
          WHEN score >= 82 AND score < 85 THEN 3.3
          WHEN score >= 78 AND score < 82 THEN 3.0
          WHEN score >= 75 AND score < 78 THEN 2.7
          WHEN score >= 72 AND score < 75 THEN 2.3
          WHEN score >= 68 AND score < 72 THEN 2.0
          WHEN score >= 66 AND score < 68 THEN 1.7
          WHEN score >= 64 AND score < 66 THEN 1.5
          WHEN score >= 60 AND score < 64 THEN 1.0
          WHEN score >= 0 AND score < 60 THEN 0.0
          WHEN score IS NULL THEN CASE 成绩
            WHEN '优秀' THEN 4.0 WHEN '良好' THEN 3.0 WHEN '中等' THEN 2.0
            WHEN '及格' THEN 1.0 WHEN '不及格' THEN 0.0 WHEN '优' THEN 4.0
            WHEN '良' THEN 3.0 WHEN '中' THEN 2.0 WHEN '及' THEN 1.0 WHEN '不及' THEN 0.0 END
        END AS point
      FROM rows
    )
    SELECT 学号, printf('%.3f', sum(point * 学分) / sum(学分)) AS average
    FROM points GROUP BY 学号 ORDER BY 学号
  ) TO '/dev/stdout' (HEADER, DELIMITER ',')`;

async function main() {
  const instance = await DuckDBInstance.create(":memory:", { threads: "2" });
  const connection = await instance.connect();
  await connection.run(sql(process.argv[2]));
}

main().catch((error) => {
  console.error(error.message);
  process.exit(2);
});
