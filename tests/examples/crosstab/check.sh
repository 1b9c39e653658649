#!/usr/bin/env bash
# check.sh HOST SALES-SQL FOLDER: runs the crosstab host on a new SQLite database of the sales, with one more region
# that sold in one quarter only, and compares every cell and total it prints with what the database's GROUP BY sums.
set -euo pipefail
host=$1 sales=$2 folder=$3
root=$(cd "$(dirname "$0")/../../.." && pwd)
rm -rf "$folder"
mkdir -p "$folder"
database=$folder/sales.db
sqlite3 "$database" <"$sales"
sqlite3 "$database" "insert into sales (region, quarter, product, customer, units, amount)
                     values ('Central', 'Q3', 'Bookcase', 'Elm Row Studios', 2, 192.5)"

"$root/scripts/wine" "$host" "DSN=zt_sqlite;Database=$database" "Z:${folder//\//\\}" \
    | tr -d '\r' | sort >"$folder/printed"
for crosstab in select definition loaded; do
    sqlite3 -separator '|' "$database" "
        select '$crosstab', region, quarter, printf('%.2f', sum(amount)) from sales group by region, quarter
        union all
        select '$crosstab', region, 'Total', printf('%.2f', sum(amount)) from sales group by region"
done | sort >"$folder/expected"
diff "$folder/expected" "$folder/printed"
echo "$(wc -l <"$folder/expected") cells and totals match the database"
