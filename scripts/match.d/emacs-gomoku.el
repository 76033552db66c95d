;;; emacs-gomoku.el --- GNU Emacs's gomoku as a brain-protocol engine, for scripts/match
;; emacs --batch -Q -l scripts/match.d/emacs-gomoku.el
;; Stones: its own are 6, the other engine's 1, as gomoku.el plays them; its board is
;; numbered from 1, the protocol's from 0.
(require 'gomoku)
(random t)
(defun gomoku-plot-square (_square _value) nil)  ; no window to paint

(defun kg-out (s) (send-string-to-terminal (concat s "\n")))

(defun kg-start (n)
  (setq gomoku-board-width n gomoku-board-height n
        gomoku-vector-length (1+ (* (+ n 2) (1+ n)))
        gomoku-draw-limit (/ (* 7 n n) 10)
        gomoku-game-history nil gomoku-number-of-moves 0 gomoku-number-of-human-moves 0)
  (gomoku-init-score-table)
  (gomoku-init-board))

(defun kg-play (x y val) (gomoku-play-move (gomoku-xy-to-index (1+ x) (1+ y)) val))

(defun kg-reply ()
  (let ((sq (gomoku-strongest-square)))
    (if (null sq) (kg-out "ERROR no free point")
      (gomoku-play-move sq 6)
      (kg-out (format "%d,%d" (1- (gomoku-index-to-x sq)) (1- (gomoku-index-to-y sq)))))))

(let ((size 15) (in-board nil) line)
  (catch 'end
    (while (setq line (condition-case nil (read-from-minibuffer "") (error nil)))
      (setq line (string-trim line))
      (cond
       ((string-equal line "") nil)
       (in-board
        (if (string-equal (upcase line) "DONE")
            (progn (setq in-board nil) (kg-reply))
          (let ((v (mapcar #'string-to-number (split-string line ","))))
            (kg-play (nth 0 v) (nth 1 v) (if (= (nth 2 v) 1) 6 1)))))
       ((string-match "^START \\([0-9]+\\)" line)
        (setq size (string-to-number (match-string 1 line)))
        (kg-start size) (kg-out "OK"))
       ((string-match "^RESTART" line) (kg-start size) (kg-out "OK"))
       ((string-match "^BEGIN" line) (kg-reply))
       ((string-match "^TURN \\([0-9]+\\),\\([0-9]+\\)" line)
        (kg-play (string-to-number (match-string 1 line)) (string-to-number (match-string 2 line)) 1)
        (kg-reply))
       ((string-match "^BOARD" line) (kg-start size) (setq in-board t))
       ((string-match "^INFO" line) nil)
       ((string-match "^ABOUT" line) (kg-out "name=\"emacs-gomoku\", version=\"28\""))
       ((string-match "^END" line) (throw 'end nil))
       (t (kg-out (format "UNKNOWN %s" line)))))))
(kill-emacs 0)
